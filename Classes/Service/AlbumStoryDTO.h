#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/Player/PlayerCharaDTO.h"

#include <cstdint>
#include <string>

// One row of an album story list (also the story the character select offers for a route).
struct AlbumStoryDTO {
    int32_t index = 0; // position in the list it came in
    bool watched = false;
    int32_t storyId = -1; // -1: no story
    std::string storyType;
    StageGroup stageGroup = kStageGroupNone;
    int32_t stageId = 0;
    int32_t charaId = 0;
    int32_t routeGId = 0;
    float albumOrder = 0;
    std::string title;
    std::string unlockHint;
    // How the character's route of the story's stage was cleared; none for stages without a route end.
    StageClearedType clearedType = kStageClearedTypeNone;
};
