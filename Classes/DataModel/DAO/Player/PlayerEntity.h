#pragma once

#include <cstdint>
#include <string>

// The player row ("player", id 1). Times are epoch seconds of the game clock. The home items
// (mainSceneItems) travel apart from the record.
struct PlayerEntity {
    int32_t id = 0;
    int32_t charaId = 0;
    int32_t stageId = 0;
    int32_t nextAddItemTime = 0;
    int64_t carePoint = 0;
    int32_t talkCount = 0;
    int32_t careCount = 0;
    int32_t totalCareCount = 0;
    bool isRoundPlay = false;
    std::string app_ver;
    std::string old_app_ver;
    int32_t firstPlayedAt = 0;
    int32_t lastPlayedAt = 0;
    int32_t tutorialPhase = 0;
    int32_t talkRecoverAt = 0;
    int32_t tvRecoverAt = 0;
    int32_t lastAdDisplayedAt = 0;
    int32_t lastMovieWatchedAt = 0;
    bool isShared = false;
    int32_t shareRecoverAt = 0;
    int64_t shareTwitterCnt = 0;
    int64_t shareFBCnt = 0;
    bool isFirstReview = false;
    bool isReviewed = false;
    bool reviewStoryFlg = false;
    std::string userName;
    bool isNameTutorialFinished = false;
    bool isChatTutorialFinished = false;
    int32_t firstCharaSelectedAt = 0;
    bool isAllCleared = false;
};
