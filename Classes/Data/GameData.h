#pragma once

#include "Data/SaveData.h"
#include "Data/StageGroup.h"
#include "DataModel/DAO/CharaDTO.h"
#include "DataModel/DAO/InformationEntity.h"
#include "DataModel/DAO/ItemEntity.h"
#include "DataModel/DAO/Player/PlayerCharaDTO.h"
#include "DataModel/DAO/Player/PlayerEntity.h"
#include "DataModel/DAO/Player/PlayerSettingEntity.h"
#include "DataModel/DAO/SettingEntity.h"
#include "DataModel/DAO/StageEntity.h"
#include "DataModel/DAO/StoryEntity.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The game state every screen and service asks: the player row and settings, the setting table's tuning,
// the current stage and character, the gate flags, the available home items and the offline mode. It is
// created at launch and loaded by init() once the master data is in place; until then only the SaveData
// half is meaningful. Engine thread only, except interstitialLoaded (written by the ad result thread).
class GameData : public SaveData {
public:
    enum TutorialPhase {
        kTutorialPhaseNone = 0,
        kTutorialPhaseItem = 1,
        kTutorialPhaseQuiz = 2,
        kTutorialPhaseFever = 3,
        kTutorialPhaseEndMsg = 5,
        kTutorialPhaseFinished = 6,
    };

    enum GuageType {
        kGuageTypeFull = 0,
        kGuageTypeFirstHalf = 1,
        kGuageTypeSecondHalf = 2,
    };

    static constexpr const char* kUserDefaultPushInitializedKey = "userDefaultPushInitialized";

    // Created on first use and never destroyed; null only when the allocation failed.
    static GameData* getInstance();

    ~GameData() override;

    // Loads the player state; always true.
    bool init() override;
    virtual bool getReady() const { return ready; }
    virtual void setReady(bool value) { ready = value; }
    virtual bool getInBgFlg() const { return inBgFlg; }
    virtual void setInBgFlg(bool value) { inBgFlg = value; }

    // After a return from the background (and at init): the notifications follow the settings again.
    void onResume(long now);

    // The player row. Changes stay in memory until updatePlayerInfo.
    const PlayerEntity& getPlayerInfo() const { return player; }
    // Ignored (logged) unless the record's id is 1.
    void setPlayerInfo(const PlayerEntity& entity);
    // Writes the whole row, then the home item list.
    void updatePlayerInfo();
    void backgroundSaveData() { updatePlayerInfo(); }

    const PlayerSettingEntity& getPlayerSettingInfo() const { return playerSetting; }
    // Kept and written at once.
    void setPlayerSettingInfo(const PlayerSettingEntity& entity);

    PlayerCharaDTO getPlayerCharaInfo(int charaId);
    void updatePlayerCharaInfo(const PlayerCharaDTO& dto);

    const SettingEntity& getSetting() const { return setting; }
    const StageEntity& getStage() const { return stage; }

    void setLastPlayedAt(long t) { player.lastPlayedAt = static_cast<int32_t>(t); }
    long getLastPlayedAt() const { return player.lastPlayedAt; }
    std::string getFirstPlayAt() const;

    TutorialPhase getTutorialPhase() const { return static_cast<TutorialPhase>(player.tutorialPhase); }
    // Written at once, with the funnel step and the analytics event.
    void setTutorialPhase(TutorialPhase phase);
    bool isTutorialFinished() const { return player.tutorialPhase > kTutorialPhaseEndMsg; }
    bool canPush() const { return getReady() && isTutorialFinished(); }

    std::string getUserName() const;
    std::string getTalkName(int id);

    // An unknown character gives a record with id -1.
    CharaDTO getCharaDTO(int charaId);
    CharaDTO getCurrentCharaDTO();
    CharaDTO getTalkCharaDTO(int) { return getCurrentCharaDTO(); }
    CharaDTO getStoryCharaDTO(const StoryEntity& story) { return getCharaDTO(story.charaId); }
    GuageType getGuageTyp() const;

    static StageGroup getStageGroupFromStageId(int stageId);

    // Each setter writes its column at once.
    bool getReviewStoryFlg() const { return player.reviewStoryFlg; }
    void setReviewStoryFlg(bool value);
    void setIsFirstReview(bool value);
    void setIsReviewed(bool value);
    std::string getOldAppVer() const { return player.old_app_ver; }
    void setOldAppVer(std::string version);

    // Analytics: one event to the host's tracker.
    void sendEvent(const std::string& category, const std::string& action);

    void setNotificationInitialized(bool value);
    bool isNotificationInitialized() const;
    // Cancels every local notification; once the push flow was done the subscription follows the notice
    // setting again.
    void resetNotificationSetting();

    void getInformationEntityById(int id, InformationEntity& out);
    void updateToAlreadyReadInformation(int id);

    std::string getUserAgent();

    // Gate flags that the screens and the ad results read and write directly.
    int feverRequested = 0;
    bool feverRunning = false;
    bool reviewRequested = false;
    std::function<void()> reviewCallback;
    bool firstInterstitial = true;
    std::atomic<bool> interstitialLoaded{false};
    bool interstitialDue = false;
    int interstitialItemCount = 0;
    bool movieRewardedMain = false;
    bool movieRewardedTalk = false;
    bool movieFailedNotice = false;
    std::string currentBgmName;
    bool offlineMode = false;
    uint64_t shareCount = 0;

protected:
    GameData();

    static GameData* m_mySingleton;

    bool ready = false;
    SettingEntity setting;
    StageEntity stage;
    CharaDTO chara;
    PlayerEntity player;
    PlayerSettingEntity playerSetting;
    std::string userAgent;
    bool inBgFlg = false;
    std::vector<ItemEntity> availableItems;

private:
    void writePlayerFlag(const char* column, bool value);
};
