#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "talk", "loveTalk" or "talkTv". A stageId or charaId of 99 matches any stage or character.
struct TalkEntity : CommonUnlockEntity {
    int32_t talkId = -1;
    int32_t stageId = 0;
    int32_t charaId = 0;
    int32_t routeGId = 0; // the script's route group
    float rarity = 0;     // weight in the draw
    std::string type;     // quiz category
};
