#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>

// One row of "chatLongTalk" or "chatShortTalk". A charaId or stageGroup of 99 matches any.
struct ChatTalkEntity : CommonUnlockEntity {
    int32_t chatTalkId = -1;
    int32_t charaId = 0;
    int32_t stageGroup = 0; // a StageGroup
    int32_t routeGId = 0;   // the talk's lines
    float rarity = 0;       // weight in the draw
};
