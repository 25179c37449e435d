#pragma once

#include "Data/SaveData.h"
#include "Data/StageGroup.h"
#include "DataModel/DAO/CharaDTO.h"
#include "DataModel/DAO/CommonUnlockEntity.h"
#include "DataModel/DAO/InformationEntity.h"
#include "DataModel/DAO/ItemEntity.h"
#include "DataModel/DAO/Player/PlayerCharaDTO.h"
#include "DataModel/DAO/Player/PlayerEntity.h"
#include "DataModel/DAO/Player/PlayerSettingEntity.h"
#include "DataModel/DAO/SettingEntity.h"
#include "DataModel/DAO/StageEntity.h"
#include "DataModel/DAO/StoryEntity.h"
#include "Service/AlbumStorySceneDTO.h"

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
    // Stored in the player row: any stored number must be representable.
    enum TutorialPhase : int {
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
    // The review dialog with the texts of word codes 9, 11 and 10.
    virtual void callReviewDialog(std::function<void()> done, bool force);
    virtual bool getInBgFlg() const { return inBgFlg; }
    virtual void setInBgFlg(bool value) { inBgFlg = value; }
    // availableItems := the unlocked candidates of the player's stage and character.
    virtual void updateAvailableItemEntityList();
    // The normal items with their effective weight in baseRate (the item's rate rows for the stage and
    // character applied), in master order; items of weight 0 are left out.
    virtual void getAvailableItemEntityList(int stageId, int charaId, std::vector<ItemEntity>& out,
                                            bool unlockedOnly);

    // After a return from the background (and at init): once the tutorial is done the items due while
    // away are added and the item clock restarts; the notifications follow the settings again.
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
    CharaDTO getAlbumStoryCharaDTO(const AlbumStorySceneDTO& replay) { return getCharaDTO(replay.charaId); }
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

    // Talk clock. One deadline, talkRecoverAt, lies talk_interval further ahead for every talk in use;
    // the used count is derived from it at every read. Offline no talk can be used, reset or refilled.
    int getTalkRemainCount();
    void decreaseTalkCount();
    void addTalkCountRecoverTime();
    void resetTalkCount();
    int getTalkCountAllRecoverTimeLeft(long t);
    // Until the next single talk comes back.
    int getTalkCountRecoverTimeLeft(long t);
    void setTalkRecoverDate(long t) { player.talkRecoverAt = static_cast<int32_t>(t); }
    long getTalkRecoverDate() const { return player.talkRecoverAt; }

    // Care gauge, 0 to 100.
    float getCarePointGuagePercent() const;
    bool canNextStage() const;
    // What one home item is worth: its base points at the stage's rate, or at the fever rate when it was
    // collected during a fever; the product in single precision, truncated toward zero.
    int64_t getItemCarePoint(const ItemEntity& item, bool collectedInFever) const;
    // One throw's points into the player record (in memory): the care count rises unless a fever runs now,
    // the total count always. True when the count reached the stage's care-word interval (it restarts).
    bool addCarePoint(int64_t points);

    // Home items.
    int getItemInterval(bool background) const;
    void setAddNextItemTime(long t);
    void pauseAddNextItem() { player.nextAddItemTime = 0; }
    void resumeAddNextItem();
    bool canAddMainSceneItem() const;
    bool canDeploySpecialItem() const;
    float getItemCarePointRate() const { return stage.carePointRate; }
    int getCareWordInterval() const { return stage.careWordInterval; }
    std::vector<ItemEntity>& getAvailableItemEntityList(bool refresh);
    // Weighted pick by baseRate; out is left as it was when nothing is picked.
    void getNextItemEntity(const std::vector<ItemEntity>& candidates, ItemEntity& out);
    // Adds the items that fell due since nextAddItemTime (one per interval, up to item_max) as unplaced
    // records; true when at least one was added.
    bool addNextItem(long now, bool background);
    void getItemEntityById(int id, ItemEntity& out);
    void saveRemovedItemHistory(int itemId);

    // Sharing.
    void setShared(bool shared);
    int getShareRecoverTimeLeft() const;
    bool canShare();
    void setShareTwitterCnt(uint64_t count) { player.shareTwitterCnt = static_cast<int64_t>(count); }
    uint64_t getShareTwitterCnt() const { return static_cast<uint64_t>(player.shareTwitterCnt); }
    void setShareFBCnt(uint64_t count) { player.shareFBCnt = static_cast<int64_t>(count); }
    uint64_t getShareFBCnt() const { return static_cast<uint64_t>(player.shareFBCnt); }
    uint64_t getAllShareCnt() const { return getShareTwitterCnt() + getShareFBCnt(); }
    // The cool-down left as hours and minutes with one minute added ("1:00" for 3599 s, "0:01" for 59 s).
    static std::string getShareRecoverTimeText(long secondsLeft);
    // A share reported done: the counter goes on from the stored count and is stored as shareTwitterCnt.
    uint64_t countShare();
    // The daily share brings a fever only outside the cool-down, which it then starts.
    void requestDailyShareFever();
    // The evolution share brings a fever whatever the cool-down.
    void requestEvolutionShareFever() { feverRequested = 1; }

    // Rewarded movie.
    bool canWatchMovie();
    // Saved at once.
    void updateMoveWatchedAt();

    // Review requests.
    bool canReview() const;
    bool canAlbumStoryReview() const { return isTutorialFinished(); }
    void callReviewDialogWithCustomMsg(const std::string& message, const std::string& text2,
                                       const std::string& text3, std::function<void()> done, bool force);
    void cbReviewAlertFirst(int button);
    void cbReviewAlert(int button);

    // Interstitial ads.
    bool canShowInterstitialAd();
    bool increaseInterstitialItemCount(int n);
    void setLastAdDisplayedAt(long t);
    bool canShowInfeed() const { return true; }

    // Stages.
    // Switches the player to a character and route group: resumes the group the character stands in,
    // otherwise starts it from its first stage.
    void startStage(int charaId, StageGroup group);
    // At the end of a stage story: records how it ended and moves on to the next stage.
    void setNextStage(int charaId, bool love);

    // Unlock windows: every test must pass.
    bool isUnlocked(long t, const CommonUnlockEntity& window);
    bool isUnlockTargetAppVer(const std::string& minVer) const;
    static bool isUnlockSDateTime(long t, const std::string& date, const std::string& time);
    static bool isUnlockEDateTime(long t, const std::string& date, const std::string& time);
    static bool isUnlockDOW(long t, const std::string& days);
    bool isUnlockAppId(const std::string& ids);
    bool isUnlockedInformation(int id);
    // The news entries unlocked now, by infoOrder then id; unreadOnly drops the ones already read.
    void getInformationList(std::vector<InformationEntity>& out, bool unreadOnly);
    // Once the game is cleared: one unwatched, unlocked story of the character's after-clear stories,
    // drawn among those of the lowest watchOrder; storyId -1 when there is none.
    AlbumStorySceneDTO getAfterClearedStoryInfo(int charaId);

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
    // Whole-number roll 0 to 99 of the 48-bit generator against a rate where 0.3 means 30 percent.
    static bool rollChance(float rate);
    void runReviewCallback();
};
