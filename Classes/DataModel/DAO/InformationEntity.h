#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "information": a news entry.
struct InformationEntity : CommonUnlockEntity {
    int32_t id = -1;
    int32_t infoOrder = 0; // sort key
    std::string title;
    std::string listDate;
    std::string information;
};
