#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>

// One row of "chatGroupTalk". A chatGroupId or stageId of 99 matches any.
struct ChatGroupTalkEntity : CommonUnlockEntity {
    int32_t chatGroupTalkId = -1;
    int32_t chatGroupId = 0;
    int32_t stageId = 0;
    int32_t routeGId = 0;
    float rarity = 0;
};
