#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "item": a home-screen item.
struct ItemEntity : CommonUnlockEntity {
    int32_t itemId = -1;
    int32_t type = 0; // 0 is a normal home item
    bool isAlbum = false;
    float albumOrder = 0;
    int64_t baseCarePoint = 0;
    double baseRate = 0;
    std::string image;
    std::string image_tape;
    std::string se_path;
};
