#pragma once

#include "DataModel/DAO/CommonUnlockEntity.h"

#include <cstdint>
#include <string>

// One row of "story".
struct StoryEntity : CommonUnlockEntity {
    int32_t storyId = -1;
    std::string storyType; // the story's kind code ("P", "F_ED", "L_ED", "ALL", ...)
    int32_t watchOrder = 0;
    int32_t stageId = 0;
    int32_t charaId = 0;
    int32_t routeGId = 0;
    float albumOrder = 0;
    bool isAlbum = false;
    std::string title;
    std::string unlockHint;
};
