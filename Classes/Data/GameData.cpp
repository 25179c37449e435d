/*
 * Holds the player's progress in memory and applies the game's rules to it: talks that refill with
 * time, items that appear, stage changes, and the gates for sharing, movies, reviews, ads and
 * dated content. After init has loaded the rows, the rules work on those copies; updatePlayerInfo
 * writes the player row back, while the flag setters write a single column at once. The stage row
 * supplies intervals and limits, so a change of player.stageId has to be followed by loading it
 * again. In offline mode talks, sharing, movies and dated content are closed.
 */
#include "Data/GameData.h"

#include "Data/MainSceneItemData.h"
#include "Data/StoryData.h"
#include "Data/WordData.h"
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/InformationDAO.h"
#include "DataModel/DAO/InstallAppDAO.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/ItemRateDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/SettingDAO.h"
#include "DataModel/DAO/StageDAO.h"
#include "DataModel/DAO/TalkNameDAO.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/NotificationNativeBridge.h"
#include "Service/ChatService.h"
#include "Utils/KVUtil.h"
#include "Utils/RandomSource.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

GameData* GameData::m_mySingleton = nullptr;

namespace {

std::string format(const char* pattern, const char* text, int value) {
    char buf[128];
    std::snprintf(buf, sizeof(buf), pattern, text, value);
    return buf;
}

} // namespace

GameData* GameData::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) GameData();
    }
    return m_mySingleton;
}

GameData::GameData() {
    // Nothing is read from the player tables before init(): the master data may not be in place yet.
    setting.settingId = -1;
    stage.stageId = -1;
    player.id = -1;
}

GameData::~GameData() = default;

// The order counts. The player row names the stage and the character to load, and onResume needs
// the item list, the stage's intervals and its item limit before it can add what fell due.
bool GameData::init() {
    playerDAO->getEntityData(player);
    MainSceneItemData::getInstance()->parseMainSceneItemList(playerDAO->getMainViewItemsInfo());
    playerSettingDAO->getEntityData(playerSetting);
    if (player.id != 1) {
        ENGINE_LOG_FAILURE();
    }
    SettingDAO::getInstance()->getEntityData(setting);
    StageDAO::getInstance()->getEntityDataById(player.stageId, stage);
    CharaDAO::getInstance()->getDTODataById(player.charaId, chara, false);
    onResume(KVUtil::TimeUtil::getNow());
    // A new app version asks for a review again.
    if (player.old_app_ver != appVersion) {
        setIsFirstReview(false);
        setIsReviewed(false);
        // The version is stored last, so a start that breaks off in between meets the mismatch
        // again and repeats the reset.
        setOldAppVer(appVersion);
    }
    resetNotificationSetting();
    return true;
}

void GameData::onResume(long now) {
    if (isTutorialFinished()) {
        // The time away counts in the background interval; setAddNextItemTime also ends a pause.
        if (player.nextAddItemTime > 0) {
            addNextItem(now, true);
        }
        setAddNextItemTime(now);
    }
    resetNotificationSetting();
}

// Replaces the copy in memory only; the table changes when updatePlayerInfo runs. An entity with
// an id other than 1 is refused, and the current player stays.
void GameData::setPlayerInfo(const PlayerEntity& entity) {
    if (entity.id != 1) {
        ENGINE_LOG_FAILURE();
        return;
    }
    player = entity;
}

// Saves the player and the items on the main screen together, so a later init finds both from the
// same moment.
void GameData::updatePlayerInfo() {
    playerDAO->updateData(player);
    playerDAO->updateMainViewItemsInfo(MainSceneItemData::getInstance()->serializeMainSceneItemList());
}

void GameData::setPlayerSettingInfo(const PlayerSettingEntity& entity) {
    playerSetting = entity;
    playerSettingDAO->updateData(playerSetting);
}

// Returns a copy, so edits reach the table only through updatePlayerCharaInfo. A missing row gives
// a default object; startStage and setNextStage test charaId > 0 before they write one back.
PlayerCharaDTO GameData::getPlayerCharaInfo(int charaId) {
    const PlayerCharaDTO* row = playerCharaDAO->getDTODataById(charaId, false);
    return row ? *row : PlayerCharaDTO();
}

void GameData::updatePlayerCharaInfo(const PlayerCharaDTO& dto) {
    playerCharaDAO->updateData(dto, true);
}

std::string GameData::getFirstPlayAt() const {
    const std::time_t t = player.firstPlayedAt;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. The text ends with a
    // line break.
    std::snprintf(buf, sizeof(buf), "%04d/%02d/%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

// Changes the phase in memory and in its own column, then reports it. Phase 3 gives
// "tutorialFinish:phase:3" for the funnel and "tutorialPhase:3" for the event.
void GameData::setTutorialPhase(TutorialPhase phase) {
    player.tutorialPhase = phase;
    playerDAO->updateData("tutorialPhase", std::to_string(static_cast<int>(phase)));
    const std::string funnel = format("%s:phase:%d", "tutorialFinish", phase);
    NativeExt::CommonNativeBridge::trackNewUserFunnel(funnel.c_str(), funnel.c_str());
    char action[64];
    std::snprintf(action, sizeof(action), "tutorialPhase:%d", static_cast<int>(phase));
    sendEvent("tutorialFinish", action);
}

std::string GameData::getUserName() const {
    return player.userName.empty() ? setting.userDefaultName : player.userName;
}

std::string GameData::getTalkName(int id) {
    TalkNameEntity entity;
    TalkNameDAO::getInstance()->getEntityDataById(id, entity, false);
    return entity.name;
}

CharaDTO GameData::getCharaDTO(int charaId) {
    CharaDTO dto;
    CharaDAO::getInstance()->getDTODataById(charaId, dto, false);
    return dto;
}

CharaDTO GameData::getCurrentCharaDTO() {
    CharaDTO dto = getCharaDTO(player.charaId);
    // Character 5 wears another outfit on stage 9.
    if (player.charaId == 5 && player.stageId == 9) {
        dto.image_sd = "sd_05_2.csb";
        dto.image_real = "real_05_3";
    }
    return dto;
}

GameData::GuageType GameData::getGuageTyp() const {
    switch (stage.guageType) {
    case 1:
        return kGuageTypeFirstHalf;
    case 2:
        return kGuageTypeSecondHalf;
    default:
        return kGuageTypeFull;
    }
}

// Stages that belong to no group, such as the select stages 3 and 13, give kStageGroupNone, so
// startStage does not mistake them for a place on the route asked for.
StageGroup GameData::getStageGroupFromStageId(int stageId) {
    switch (stageId) {
    case 4:
    case 5:
        return kStageGroup1;
    case 6:
    case 7:
        return kStageGroup2;
    case 8:
    case 9:
        return kStageGroup3;
    case 10:
    case 11:
        return kStageGroup4;
    case 15:
        return kStageGroup5;
    default:
        return kStageGroupNone;
    }
}

void GameData::writePlayerFlag(const char* column, bool value) {
    playerDAO->updateData(column, value ? "1" : "0");
}

void GameData::setReviewStoryFlg(bool value) {
    player.reviewStoryFlg = value;
    writePlayerFlag("reviewStoryFlg", value);
}

void GameData::setIsFirstReview(bool value) {
    player.isFirstReview = value;
    writePlayerFlag("isFirstReview", value);
}

void GameData::setIsReviewed(bool value) {
    player.isReviewed = value;
    writePlayerFlag("isReviewed", value);
}

void GameData::setOldAppVer(std::string version) {
    player.old_app_ver = std::move(version);
    // The parameter was moved from on the line before, so the column takes its text from player.
    playerDAO->updateData("old_app_ver", player.old_app_ver);
}

void GameData::sendEvent(const std::string& category, const std::string& action) {
    NativeExt::CommonNativeBridge::sendEvent(category.c_str(), action.c_str(), "", 1);
    NativeExt::CommonNativeBridge::trackInAppActivity(category.c_str(), action.c_str());
}

void GameData::setNotificationInitialized(bool value) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kUserDefaultPushInitializedKey, value);
    store->flush();
}

bool GameData::isNotificationInitialized() const {
    return engine::UserDefault::getInstance()->getBoolForKey(kUserDefaultPushInitializedKey, false);
}

// Cancels what applicationDidEnterBackground scheduled. The subscription is touched only once the
// push setup has been marked as done.
void GameData::resetNotificationSetting() {
    NativeExt::NotificationNativeBridge::cancelAll();
    if (isNotificationInitialized()) {
        NativeExt::NotificationNativeBridge::setSubscription(playerSetting.notice);
    }
}

void GameData::getInformationEntityById(int id, InformationEntity& out) {
    InformationDAO::getInstance()->getEntityDataById(id, out);
}

void GameData::updateToAlreadyReadInformation(int id) {
    playerInformationDAO->add(id);
}

std::string GameData::getUserAgent() {
    // An empty answer is not kept as final: the platform is asked again on the next call.
    if (userAgent.empty()) {
        userAgent = NativeExt::CommonNativeBridge::getUserAgent();
    }
    return userAgent;
}

// ---- Talk clock, items and gates ----

namespace {

// Word codes of the review dialog.
constexpr int kWordReviewStoreUrl = 8;
constexpr int kWordReviewMessage = 9;
constexpr int kWordReviewNow = 10; // leads to the store
constexpr int kWordReviewLater = 11;
constexpr int kWordReviewNever = 12;

std::string word(int code) {
    return WordData::getInstance()->getWord(static_cast<WordData::kWord>(code));
}

// t moved by a number of seconds or minutes through local time, as the calendar counts it.
long addLocal(long t, int seconds, int minutes) {
    const std::time_t base = t;
    std::tm local{};
    localtime_r(&base, &local);
    // mktime normalises fields that run over: 10:59:50 plus 30 seconds becomes 11:00:20.
    local.tm_sec += seconds;
    local.tm_min += minutes;
    local.tm_isdst = -1;
    return static_cast<long>(std::mktime(&local));
}

// The store address comes from downloaded word data: only web addresses go to the browser.
bool isWebUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

} // namespace

// Derives the used count from the single deadline player.talkRecoverAt instead of running a timer.
// With an interval of 300, 601 seconds left mean (601 + 299) / 300 = 3 talks out, while 600 mean
// 2; with a talk_max of 5 the results are 2 and 3. Calling this also refreshes player.talkCount,
// which the background code relies on. Offline gives 0.
int GameData::getTalkRemainCount() {
    if (offlineMode) {
        return 0;
    }
    const int left = getTalkCountAllRecoverTimeLeft(KVUtil::TimeUtil::getNow());
    if (left > 0) {
        if (stage.talk_interval > 0) {
            // Talks still out = intervals left, rounded up: a talk used this very second counts once,
            // and a refill is back exactly when its interval has run.
            player.talkCount = (left + stage.talk_interval - 1) / stage.talk_interval;
        } else {
            // A zero interval would divide by zero; the count stays until the deadline passes.
            ENGINE_LOG_FAILURE();
        }
    } else if (player.talkCount > 0) {
        resetTalkCount();
    }
    return std::max(0, stage.talk_max - player.talkCount);
}

// Uses one talk by raising the count and moving the deadline. Both have to change together,
// because getTalkRemainCount computes the count from the deadline.
void GameData::decreaseTalkCount() {
    if (offlineMode) {
        return;
    }
    player.talkCount = std::min(player.talkCount + 1, stage.talk_max);
    addTalkCountRecoverTime();
}

void GameData::addTalkCountRecoverTime() {
    if (offlineMode) {
        return;
    }
    const long now = KVUtil::TimeUtil::getNow();
    // A deadline still ahead is extended; one in the past starts from now. With an interval of
    // 300, two talks at time 1000 set it to 1300 and then to 1600.
    player.talkRecoverAt =
        static_cast<int32_t>(std::max(static_cast<long>(player.talkRecoverAt), now) + stage.talk_interval);
}

void GameData::resetTalkCount() {
    if (offlineMode) {
        return;
    }
    player.talkCount = 0;
    player.talkRecoverAt = static_cast<int32_t>(KVUtil::TimeUtil::getNow());
}

int GameData::getTalkCountAllRecoverTimeLeft(long t) {
    if (offlineMode) {
        return 0;
    }
    return static_cast<int>(std::max(0L, player.talkRecoverAt - t));
}

// Gives the time until the next single talk comes back. With an interval of 300, 601 seconds left
// give 600 % 300 + 1 = 1, and 600 give 599 % 300 + 1 = 300. Taking 1 off first and adding it
// afterwards is what makes a full interval show as 300 and not 0.
int GameData::getTalkCountRecoverTimeLeft(long t) {
    if (offlineMode) {
        return 0;
    }
    const int left = getTalkCountAllRecoverTimeLeft(t);
    if (stage.talk_interval <= 0) {
        // No single refill to count down to.
        ENGINE_LOG_FAILURE();
        return 0;
    }
    // The same rounding as the count: with a whole interval left the next talk is a whole interval away.
    return left > 0 ? (left - 1) % stage.talk_interval + 1 : 0;
}

float GameData::getCarePointGuagePercent() const {
    // A stage that asks for no points counts as full, which also keeps the division below away
    // from zero.
    if (stage.unlockTotalCarePoint == 0) {
        return 100.0f;
    }
    const float percent =
        static_cast<float>(player.carePoint) * 100.0f / static_cast<float>(stage.unlockTotalCarePoint);
    return std::min(percent, 100.0f);
}

bool GameData::canNextStage() const {
    return isTutorialFinished() && getCarePointGuagePercent() >= 100.0f;
}

// The product is cut to a whole number: 15 points at a rate of 1.5 give 22.
int64_t GameData::getItemCarePoint(const ItemEntity& item, bool collectedInFever) const {
    const float rate = collectedInFever ? setting.fever_carePointRate : getItemCarePointRate();
    return static_cast<int64_t>(static_cast<float>(item.baseCarePoint) * rate);
}

// Adds points and tells the caller whether a care word is due. During fever careCount stands
// still, so the interval is not used up, while totalCareCount goes on. The change stays in memory
// through setPlayerInfo.
bool GameData::addCarePoint(int64_t points) {
    PlayerEntity next = player;
    next.carePoint += points;
    if (!feverRunning) {
        next.careCount += 1;
    }
    next.totalCareCount += 1;
    bool wordDue = false;
    if (next.careCount >= getCareWordInterval()) {
        next.careCount = 0;
        wordDue = true;
    }
    setPlayerInfo(next);
    return wordDue;
}

int GameData::getItemInterval(bool background) const {
    return static_cast<int>(background ? stage.item_Interval_BG : stage.item_Interval);
}

void GameData::setAddNextItemTime(long t) {
    player.nextAddItemTime = static_cast<int32_t>(addLocal(t, getItemInterval(false), 0));
}

// Only a paused clock is restarted; a due time already set is left alone, so repeated calls do not
// push it back.
void GameData::resumeAddNextItem() {
    if (player.nextAddItemTime == 0) {
        setAddNextItemTime(KVUtil::TimeUtil::getNow());
    }
}

bool GameData::canAddMainSceneItem() const {
    return MainSceneItemData::getInstance()->getMainSceneItemNum() < stage.item_max;
}

bool GameData::canDeploySpecialItem() const {
    return isTutorialFinished() && feverRequested == 0 && !feverRunning;
}

void GameData::updateAvailableItemEntityList() {
    std::vector<ItemEntity> list;
    getAvailableItemEntityList(player.stageId, player.charaId, list, true);
    availableItems = list;
}

std::vector<ItemEntity>& GameData::getAvailableItemEntityList(bool refresh) {
    if (refresh) {
        updateAvailableItemEntityList();
    }
    return availableItems;
}

// Filters the normal items by unlock window and weights them for this stage and character.
// Matching rate rows multiply as percentages: a base of 20 with rows of 150 and 50 becomes 30,
// then 15. An item whose weight ends at 0 is left out, so a rate of 0 bans it.
void GameData::getAvailableItemEntityList(int stageId, int charaId, std::vector<ItemEntity>& out,
                                          bool unlockedOnly) {
    std::vector<ItemEntity> items = ItemDAO::getInstance()->getNormalEntityDataList(false);
    if (items.empty()) {
        ENGINE_LOG_FAILURE();
    }
    const long now = KVUtil::TimeUtil::getNow();
    std::vector<ItemEntity> kept;
    for (ItemEntity item : items) {
        if (unlockedOnly && !isUnlocked(now, item)) {
            continue;
        }
        const std::vector<ItemRateEntity> rates =
            ItemRateDAO::getInstance()->getEntityDataListById(item.itemId);
        double weight = item.baseRate;
        for (const ItemRateEntity& rate : rates) {
            if (weight == 0) {
                break;
            }
            // A row for the character on every stage, or for the stage (any or this character).
            if ((rate.stageId == 0 && rate.charaId == charaId) ||
                (rate.stageId == stageId && (rate.charaId == 0 || rate.charaId == charaId))) {
                weight = weight * rate.rate / 100;
            }
        }
        if (weight > 0) {
            item.baseRate = weight;
            kept.push_back(item);
        }
    }
    out = kept;
}

// Draws one candidate by weight and reads its row from ItemDAO, so out carries the master's
// baseRate and not the adjusted one. When nothing is drawn, out is left as the caller made it.
void GameData::getNextItemEntity(const std::vector<ItemEntity>& candidates, ItemEntity& out) {
    if (candidates.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    std::vector<double> weights;
    weights.reserve(candidates.size());
    for (const ItemEntity& item : candidates) {
        weights.push_back(item.baseRate);
    }
    std::mt19937 engine = RandomSource::newEngine();
    const int index = RandomSource::pickWeighted(weights, engine);
    if (index >= 0 && candidates[index].itemId > 0) {
        ItemDAO::getInstance()->getEntityDataById(candidates[index].itemId, out, false);
    }
}

// Adds the items that have fallen due. If the due time is 1000, now is 1250 and the step is 100,
// elapsed runs 250, 150, 50 and then -50, so three items are added, provided the field has room.
// The result tells whether an item was added.
bool GameData::addNextItem(long now, bool background) {
    if (!isTutorialFinished() || player.nextAddItemTime == 0) {
        return false;
    }
    long elapsed = now - player.nextAddItemTime;
    if (elapsed < 0) {
        return false;
    }
    bool added = false;
    if (canAddMainSceneItem()) {
        // A return from the background builds the list anew, as unlock windows may have opened or
        // closed meanwhile.
        const std::vector<ItemEntity> candidates = getAvailableItemEntityList(background);
        int step = getItemInterval(background);
        if (step <= 0) {
            // A zero step would fill the field up to item_max at once: one item per call instead.
            ENGINE_LOG_FAILURE();
            elapsed = 0;
            step = 1;
        }
        MainSceneItemData* items = MainSceneItemData::getInstance();
        while (elapsed >= 0) {
            ItemEntity item;
            getNextItemEntity(candidates, item);
            // Nothing to pick: the screen could not place a record without an item.
            if (item.itemId < 0) {
                break;
            }
            MainSceneItemDTO record;
            record.tag = -1;
            record.type = MainSceneItemData::kTypeNormal;
            record.rId = 0;
            record.itemId = item.itemId;
            items->addMainSceneItem(record);
            added = true;
            if (!canAddMainSceneItem()) {
                break;
            }
            elapsed -= step;
        }
    }
    // Also done when the field was full: the waiting time is not saved up for the moment a place
    // comes free.
    setAddNextItemTime(now);
    return added;
}

void GameData::getItemEntityById(int id, ItemEntity& out) {
    ItemDAO::getInstance()->getEntityDataById(id, out, false);
}

void GameData::saveRemovedItemHistory(int itemId) {
    playerItemDAO->add(itemId);
}

void GameData::setShared(bool shared) {
    player.isShared = shared;
    if (shared) {
        player.shareRecoverAt =
            static_cast<int32_t>(addLocal(KVUtil::TimeUtil::getNow(), 0, setting.shareRecoverInterval));
    }
}

int GameData::getShareRecoverTimeLeft() const {
    return static_cast<int>(std::max(0L, player.shareRecoverAt - KVUtil::TimeUtil::getNow()));
}

// Not a pure question: when the wait is over, this is where isShared is cleared.
bool GameData::canShare() {
    if (offlineMode) {
        return false;
    }
    if (player.isShared && getShareRecoverTimeLeft() == 0) {
        player.isShared = false;
    }
    return !player.isShared;
}

std::string GameData::getShareRecoverTimeText(long secondsLeft) {
    // With a minute added, anything under 60 seconds shows as 0:01 instead of 0:00; 3000 seconds
    // left show as 0:51.
    const long rounded = secondsLeft + 60;
    char text[32];
    std::snprintf(text, sizeof(text), "%ld:%02ld", rounded / 3600, (rounded % 3600) / 60);
    return text;
}

uint64_t GameData::countShare() {
    // The larger count wins, so neither source can set it back: 2 in memory and 5 stored give 6.
    shareCount = std::max(shareCount, getShareTwitterCnt()) + 1;
    setShareTwitterCnt(shareCount);
    return shareCount;
}

// setShared closes the gate that canShare has just found open, so a second request gets no fever
// until the wait is over. feverRequested also holds back special items and interstitials.
void GameData::requestDailyShareFever() {
    if (canShare()) {
        setShared(true);
        feverRequested = 1;
    }
}

// A lastMovieWatchedAt of 0 means no movie so far, so there is nothing to wait for. Watched at
// 1000 with an interval of 600, the next one is allowed from 1600 on.
bool GameData::canWatchMovie() {
    if (offlineMode) {
        return false;
    }
    if (player.lastMovieWatchedAt == 0) {
        return true;
    }
    const long now = KVUtil::TimeUtil::getNow();
    if (now < player.lastMovieWatchedAt) {
        // The clock went back: the interval starts again from now.
        updateMoveWatchedAt();
        return false;
    }
    return now >= static_cast<long>(player.lastMovieWatchedAt) + setting.movieInterval_sec;
}

void GameData::updateMoveWatchedAt() {
    player.lastMovieWatchedAt = static_cast<int32_t>(KVUtil::TimeUtil::getNow());
    updatePlayerInfo();
}

bool GameData::canReview() const {
    if (base.requestMode || !isTutorialFinished() || player.isReviewed) {
        return false;
    }
    return player.isRoundPlay;
}

void GameData::callReviewDialog(std::function<void()> done, bool force) {
    callReviewDialogWithCustomMsg(word(kWordReviewMessage), word(kWordReviewLater), word(kWordReviewNow),
                                  std::move(done), force);
}

// Shows one of two dialogs. The first has two buttons, 0 for text2 and 1 for text3; the later one
// has three, with text3 as 0, text2 as 1 and the refusal as 2, so each needs its own handler. If a
// review is neither allowed nor forced, done is dropped without being called.
void GameData::callReviewDialogWithCustomMsg(const std::string& message, const std::string& text2,
                                             const std::string& text3, std::function<void()> done,
                                             bool force) {
    if (!canReview() && !force) {
        return;
    }
    reviewCallback = std::move(done);
    // The bridge runs the answer on the engine thread.
    if (!player.isFirstReview || force) {
        NativeExt::CommonNativeBridge::showReview([this](int button) { cbReviewAlertFirst(button); }, "",
                                                  message.c_str(), text2.c_str(), text3.c_str(), nullptr);
        // Unforced calls use the dialog with three buttons from here on, until init meets a new
        // app version.
        setIsFirstReview(true);
    } else {
        const std::string never = word(kWordReviewNever);
        NativeExt::CommonNativeBridge::showReview([this](int button) { cbReviewAlert(button); }, "",
                                                  message.c_str(), text3.c_str(), text2.c_str(),
                                                  never.c_str());
    }
}

void GameData::cbReviewAlertFirst(int button) {
    if (button == 1) {
        const std::string url = word(kWordReviewStoreUrl);
        if (isWebUrl(url)) {
            NativeExt::CommonNativeBridge::launchBrowser(url.c_str());
        } else {
            ENGINE_LOG_FAILURE();
        }
        setReviewStoryFlg(true);
        setIsReviewed(true);
    }
    runReviewCallback();
}

void GameData::cbReviewAlert(int button) {
    if (button == 0) {
        const std::string url = word(kWordReviewStoreUrl);
        if (isWebUrl(url)) {
            NativeExt::CommonNativeBridge::launchBrowser(url.c_str());
        } else {
            ENGINE_LOG_FAILURE();
        }
        setReviewStoryFlg(true);
        setIsReviewed(true);
    } else if (button == 2) {
        // Refusing for good stops the questions but leaves reviewStoryFlg alone. Button 1 changes
        // nothing, so the dialog can return.
        setIsReviewed(true);
    }
    runReviewCallback();
}

void GameData::runReviewCallback() {
    // Moved out first: a callable that opens the next dialog keeps the callable it stores.
    std::function<void()> done = std::move(reviewCallback);
    reviewCallback = nullptr;
    if (done) {
        done();
    }
}

// Scales the draw to a whole number from 0 to 99. A rate of 0.5 wins on 0 to 49, a rate of 0 never
// wins, and a rate of 1 wins on each draw.
bool GameData::rollChance(float rate) {
    const int roll =
        static_cast<int>(std::floor(static_cast<double>(RandomSource::lrand48()) / 2147483648.0 * 100));
    return roll < static_cast<int>(rate * 100);
}

// The first ad gets one roll: a win is kept in interstitialDue, so later calls agree, while a loss
// is booked as if an ad had been shown and starts the interval. After that, the interval must have
// run out completely, and each call rolls anew with another rate.
bool GameData::canShowInterstitialAd() {
    if (!isTutorialFinished() || reviewRequested || feverRequested != 0 || feverRunning) {
        return false;
    }
    if (interstitialDue) {
        return true;
    }
    if (!interstitialLoaded) {
        return false;
    }
    const long now = KVUtil::TimeUtil::getNow();
    if (firstInterstitial) {
        if (rollChance(setting.interstitial_ad_rate)) {
            interstitialDue = true;
            return true;
        }
        setLastAdDisplayedAt(now);
        return false;
    }
    if (now <= static_cast<long>(player.lastAdDisplayedAt) + setting.interstitial_ad_inerval_sec) {
        return false;
    }
    return rollChance(setting.interstitial_ad_inerval_rate);
}

// Counts towards the next ad. A fever, requested or running, throws the count away, so it starts
// from zero afterwards.
bool GameData::increaseInterstitialItemCount(int n) {
    if (feverRequested != 0 || feverRunning) {
        interstitialItemCount = 0;
        return false;
    }
    interstitialItemCount += n;
    return interstitialItemCount >= setting.interstitial_ad_inerval_num;
}

// Also ends the special handling of the first ad; without clearing interstitialDue,
// canShowInterstitialAd would go on saying yes.
void GameData::setLastAdDisplayedAt(long t) {
    player.lastAdDisplayedAt = static_cast<int32_t>(t);
    firstInterstitial = false;
    interstitialDue = false;
}

// ---- Stages and unlock windows ----

namespace {

constexpr const char* kUserDefaultSendEventFirstCharaKey = "userDefaultSendEventFirstChara";

bool isRouteStage(int stageId) {
    return stageId >= 4 && stageId <= 11;
}

std::string formatText(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof(buf), pattern, a, b, c, d);
    return buf;
}

// t's local date with the given time of day, then overwritten by the master's date and time.
long localBound(long t, const std::string& date, const std::string& time, int hour, int minute, int second) {
    const std::time_t base = t;
    std::tm local{};
    localtime_r(&base, &local);
    // When the master gives only a time, the date stays that of t, so the window comes round
    // daily. When it gives only a date, the time stays the caller's default.
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    KVUtil::MasterUtil::parseTime(local, date, time);
    local.tm_isdst = -1;
    return static_cast<long>(std::mktime(&local));
}

// The ids of a comma list; a piece without a digit names nothing.
std::vector<int> listedIds(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& piece : KVUtil::StringUtil::split(text, ",")) {
        // atoi would turn an empty piece into 0, and isUnlocked reads a single 0 as no condition
        // at all. The text "4,,7" gives 4 and 7.
        if (piece.find_first_of("0123456789") != std::string::npos) {
            ids.push_back(std::atoi(piece.c_str()));
        }
    }
    return ids;
}

} // namespace

// Moves the player to a character's route: stores the old place, picks the new one, saves, then
// reloads the stage and character rows that the other rules read.
void GameData::startStage(int charaId, StageGroup group) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->getBoolForKey(kUserDefaultSendEventFirstCharaKey, false)) {
        sendEvent("firstChara", formatText("charaId: %d", charaId));
        store->setBoolForKey(kUserDefaultSendEventFirstCharaKey, true);
        store->flush();
    }
    if (!isRouteStage(player.stageId)) {
        sendEvent("charaSelect", formatText("charaId:%d stageGroup:%d", charaId, group));
    } else {
        sendEvent("changeChara", formatText("charaId:%d/stg:%d -> charaId:%d/stgGrop:%d", player.charaId,
                                            player.stageId, charaId, group));
    }

    // The select stages are not a place on the old character's route.
    if (player.stageId != 3 && player.stageId != 13) {
        // This comes before the new row is read, so choosing the same character again finds the
        // place just stored.
        PlayerCharaDTO old = getPlayerCharaInfo(player.charaId);
        if (old.charaId > 0) {
            old.stageId = player.stageId;
            old.carePoint = player.carePoint;
            updatePlayerCharaInfo(old);
        }
    }

    const PlayerCharaDTO row = getPlayerCharaInfo(charaId);
    const CharaDTO target = getCharaDTO(charaId);
    PlayerEntity next = player;
    next.charaId = charaId;
    // A character last left in the group asked for continues at that stage with its points. A row
    // at stage 7 with kStageGroup2 resumes at 7; with kStageGroup3 it starts at 8 with no points,
    // unless the character is of type 1, which starts at 10.
    if (group == getStageGroupFromStageId(row.stageId)) {
        next.stageId = row.stageId;
        next.carePoint = row.carePoint;
    } else {
        next.carePoint = 0;
        const bool typeOne = target.charaType == 1;
        // The select story comes before the first stage of group 1 until the character's row says
        // it was watched; setNextStage records that on leaving 3 or 13.
        if (group == kStageGroup1 && !row.isWatchedCharaSelectStory) {
            next.stageId = typeOne ? 13 : 3;
        } else if (typeOne) {
            next.stageId = 10;
        } else if (group == kStageGroup2) {
            next.stageId = 6;
        } else if (group == kStageGroup3) {
            next.stageId = 8;
        } else if (group == kStageGroup1) {
            next.stageId = 4;
        }
    }
    player = next;
    // Items left on the screen belong to the former stage, and updatePlayerInfo saves the list
    // together with the player, so it is emptied first.
    MainSceneItemData::getInstance()->clearMainSceneItemList();
    updatePlayerInfo();

    StageDAO::getInstance()->getEntityDataById(player.stageId, stage);
    CharaDAO::getInstance()->getDTODataById(charaId, chara, false);
    if (ChatService* chat = ChatService::getInstance()) {
        chat->changePlayChara(charaId, group);
    }
    if (isRouteStage(player.stageId)) {
        sendEvent("playCharaStage", formatText("charaId:%d stageId:%d", charaId, player.stageId));
    }
}

// Ends the current stage in two passes: the first records the outcome in the character's row, the
// second chooses the next stage. The player changes in memory only; the character's row is saved
// here.
void GameData::setNextStage(int charaId, bool love) {
    PlayerEntity next = player;
    PlayerCharaDTO row = getPlayerCharaInfo(charaId);
    const StageClearedType cleared = love ? kStageClearedTypeLove : kStageClearedTypeFriend;
    const int oldStage = player.stageId;
    switch (oldStage) {
    case 3:
    case 13:
        row.isWatchedCharaSelectStory = true;
        break;
    case 5:
    case 7:
    case 8: {
        // Stages 5, 7 and 8 fill entries 0, 1 and 2; the test below skips an entry that the row
        // does not have.
        const size_t route = oldStage == 5 ? 0 : oldStage == 7 ? 1 : 2;
        if (route < row.clearedTypes.size()) {
            row.clearedTypes[route] = cleared;
        }
        break;
    }
    case 9:
        if (love) {
            row.isWatchedLoveED = true;
        } else {
            row.isWatchedFriendED = true;
        }
        break;
    case 11:
        row.isWatchedFriendED = true;
        row.isWatchedLoveED = true;
        break;
    default:
        break;
    }

    int nextStage = oldStage;
    switch (oldStage) {
    case 1:
    case 14:
        nextStage = 3;
        break;
    case 3:
        nextStage = 4;
        break;
    case 4:
    case 6:
    case 8:
    case 10:
        nextStage = oldStage + 1;
        break;
    case 12:
        nextStage = 13;
        break;
    case 13:
        nextStage = 10;
        break;
    case 5:
    case 7:
    case 9:
    case 11:
    case 15:
        // The round is over: the talks come back at once.
        nextStage = 3;
        next.isRoundPlay = true;
        next.talkCount = 0;
        next.talkRecoverAt = static_cast<int32_t>(KVUtil::TimeUtil::getNow());
        break;
    default:
        break;
    }

    row.stageId = nextStage;
    row.carePoint = 0;
    // getPlayerCharaInfo gives a default object for a missing row, and that must not be written.
    if (row.charaId > 0) {
        updatePlayerCharaInfo(row);
    }

    // After a round the special stories take the select's place in the player row only.
    if (nextStage == 3 && oldStage != 14) {
        StoryData* stories = StoryData::getInstance();
        if (stories->canPlayFriendFlagStory()) {
            nextStage = 12;
        }
        // Tested second, so stage 14 wins over 12 when both stories are open. Leaving 14 itself
        // skips this block, or the player could be sent straight back.
        if (stories->canPlayAllCleaerdEDStory()) {
            nextStage = 14;
        }
    }
    next.stageId = nextStage;
    next.carePoint = 0;
    setPlayerInfo(next);

    if (canReview() && (nextStage == 5 || nextStage == 7 || nextStage == 9)) {
        reviewRequested = true;
    }
    // Talk and item limits come from this row, so it must match the new stageId.
    StageDAO::getInstance()->getEntityDataById(player.stageId, stage);
    CharaDAO::getInstance()->getDTODataById(player.charaId, chara, false);
    if (isRouteStage(nextStage)) {
        sendEvent("playCharaStage", formatText("charaId:%d stageId:%d", player.charaId, nextStage));
    }
}

// The conditions must all hold, but within the story list a single watched story is enough. A list
// holding only 0 stands for no story condition; a non-empty one without a usable id stays locked.
bool GameData::isUnlocked(long t, const CommonUnlockEntity& window) {
    using KVUtil::MasterUtil::isEmpty;
    if (!isUnlockTargetAppVer(window.android_ver) ||
        !isUnlockSDateTime(t, window.unlock_SDate, window.unlock_STime) ||
        !isUnlockEDateTime(t, window.unlock_EDate, window.unlock_ETime) ||
        !isUnlockDOW(t, window.unlock_DOW) || !isUnlockAppId(window.unlock_appId)) {
        return false;
    }
    // Without the server's time a calendar condition can't be trusted.
    if (offlineMode &&
        (!isEmpty(window.unlock_STime) || !isEmpty(window.unlock_ETime) || !isEmpty(window.unlock_SDate) ||
         !isEmpty(window.unlock_EDate) || !isEmpty(window.unlock_DOW))) {
        return false;
    }
    if (isEmpty(window.unlock_storyIds)) {
        return true;
    }
    const std::vector<int> storyIds = listedIds(window.unlock_storyIds);
    if (storyIds.size() == 1 && storyIds[0] == 0) {
        return true;
    }
    StoryData* stories = StoryData::getInstance();
    for (int storyId : storyIds) {
        if (stories->hasWatchedRecord(storyId, false)) {
            return true;
        }
    }
    return false;
}

bool GameData::isUnlockTargetAppVer(const std::string& minVer) const {
    if (minVer.empty() || std::strtod(minVer.c_str(), nullptr) <= 0) {
        return true;
    }
    int need[3] = {0, 0, 0};
    int have[3] = {0, 0, 0};
    KVUtil::MasterUtil::parseVer(minVer, &need[0], &need[1], &need[2]);
    KVUtil::MasterUtil::parseVer(appVersion, &have[0], &have[1], &have[2]);
    for (int i = 0; i < 3; ++i) {
        if (have[i] != need[i]) {
            return have[i] > need[i];
        }
    }
    return true;
}

bool GameData::isUnlockSDateTime(long t, const std::string& date, const std::string& time) {
    using KVUtil::MasterUtil::isEmpty;
    if (isEmpty(date) && isEmpty(time)) {
        return true;
    }
    // A start given only as a date opens at midnight of that day, and the first second already
    // counts.
    return t >= localBound(t, date, time, 0, 0, 0);
}

bool GameData::isUnlockEDateTime(long t, const std::string& date, const std::string& time) {
    using KVUtil::MasterUtil::isEmpty;
    if (isEmpty(date) && isEmpty(time)) {
        return true;
    }
    // A date alone ends at 23:59:59, and that second itself is already outside.
    return t < localBound(t, date, time, 23, 59, 59);
}

bool GameData::isUnlockDOW(long t, const std::string& days) {
    if (KVUtil::MasterUtil::isEmpty(days)) {
        return true;
    }
    const std::time_t base = t;
    std::tm local{};
    localtime_r(&base, &local);
    const std::vector<int> weekdays = KVUtil::MasterUtil::parseDow(days);
    // tm_wday runs from 0 for Sunday to 6 for Saturday, so parseDow has to return the same
    // numbering.
    return std::find(weekdays.begin(), weekdays.end(), local.tm_wday) != weekdays.end();
}

bool GameData::isUnlockAppId(const std::string& ids) {
    if (KVUtil::MasterUtil::isEmpty(ids)) {
        return true;
    }
    const std::vector<int> listed = listedIds(ids);
    // Unlike the story list, a list without ids sets no condition here.
    if (listed.empty()) {
        return true;
    }
    for (const InstallAppEntity& app : InstallAppDAO::getInstance()->getAllEntityDataList(false)) {
        if (std::find(listed.begin(), listed.end(), app.id) != listed.end() &&
            NativeExt::CommonNativeBridge::isInstalledApp(app.pacage.c_str())) {
            return true;
        }
    }
    return false;
}

bool GameData::isUnlockedInformation(int id) {
    InformationEntity row;
    getInformationEntityById(id, row);
    return row.id > 0 && isUnlocked(KVUtil::TimeUtil::getNow(), row);
}

void GameData::getInformationList(std::vector<InformationEntity>& out, bool unreadOnly) {
    const long now = KVUtil::TimeUtil::getNow();
    const std::vector<int>& readIds = playerInformationDAO->m_ids;
    out.clear();
    for (const InformationEntity& row : InformationDAO::getInstance()->getAllEntityDataList()) {
        if (unreadOnly && std::find(readIds.begin(), readIds.end(), row.id) != readIds.end()) {
            continue;
        }
        if (isUnlocked(now, row)) {
            out.push_back(row);
        }
    }
    // Two stable sorts give infoOrder first and id second. Rows 3, 5 and 7 with orders 2, 1 and 1
    // come out as 5, 7, 3.
    std::stable_sort(out.begin(), out.end(),
                     [](const InformationEntity& a, const InformationEntity& b) { return a.id < b.id; });
    std::stable_sort(out.begin(), out.end(), [](const InformationEntity& a, const InformationEntity& b) {
        return a.infoOrder < b.infoOrder;
    });
}

// Offers one unwatched, unlocked story once isAllCleared is set; otherwise the result keeps its
// default fields. Only the lowest watchOrder still open is considered: with orders 1, 2 and 1, the
// two stories of order 1 are shuffled and the first is taken.
AlbumStorySceneDTO GameData::getAfterClearedStoryInfo(int charaId) {
    AlbumStorySceneDTO result;
    if (!player.isAllCleared) {
        return result;
    }
    const long now = KVUtil::TimeUtil::getNow();
    StoryData* stories = StoryData::getInstance();
    std::vector<StoryEntity> open;
    for (const StoryEntity& story : stories->getAfterClearedStoryData(charaId)) {
        if (isUnlocked(now, story) && !stories->hasWatchedRecord(story.storyId, true)) {
            open.push_back(story);
        }
    }
    if (open.empty()) {
        return result;
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const StoryEntity& a, const StoryEntity& b) { return a.watchOrder < b.watchOrder; });
    // Copied out, because remove_if moves the elements it is compared with.
    const int first = open.front().watchOrder;
    open.erase(std::remove_if(open.begin(), open.end(),
                              [first](const StoryEntity& story) { return story.watchOrder != first; }),
               open.end());
    std::mt19937 engine = RandomSource::newEngine();
    std::shuffle(open.begin(), open.end(), engine);
    const StoryEntity& chosen = open.front();
    result.storyId = chosen.storyId;
    result.storyType = chosen.storyType;
    result.stageId = chosen.stageId;
    result.charaId = chosen.charaId;
    result.routeGId = chosen.routeGId;
    result.isAfterClearedStory = true;
    result.isReturnToHome = true;
    return result;
}
