#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>

// One row of "itemRate": the weight of an item for one stage and character. The unlock part stays empty.
struct ItemRateEntity : CommonUnlockEntity {
    int32_t itemRateId = -1;
    int32_t itemId = 0;
    int32_t stageId = 0;
    int32_t charaId = 0;
    double rate = 0;
};
