#pragma once

#include <cstdint>
#include <vector>

// How a route was cleared. Stored as a plain integer, so any stored value is representable.
enum StageClearedType : int32_t {
    kStageClearedTypeNone = 0,
    kStageClearedTypeFriend = 1,
    kStageClearedTypeLove = 2,
};

// One row of "playerChara": a character's progress.
struct PlayerCharaDTO {
    int32_t charaId = -1;
    int32_t stageId = 0;
    int64_t carePoint = 0;
    int32_t loveChanceCount = 0;
    float loveChanceGuage = 0.0f;
    // The three routes, clearedType_1 to clearedType_3; empty in a reset record.
    std::vector<StageClearedType> clearedTypes;
    bool isWatchedCharaSelectStory = false;
    bool isWatchedFriendED = false;
    bool isWatchedLoveED = false;
    bool isShared = false;
    bool isAddedFirstLongChat = false;
};
