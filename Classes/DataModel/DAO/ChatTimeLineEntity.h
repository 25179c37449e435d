#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "chatTimeLine": a time-line post.
struct ChatTimeLineEntity : CommonUnlockEntity {
    int32_t chatTimeLineId = -1;
    int32_t charaId = 0;
    std::string image;
    std::string msg;
    float rarity = 0;
};
