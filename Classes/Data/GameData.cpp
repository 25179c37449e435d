#include "Data/GameData.h"

#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/InformationDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/SettingDAO.h"
#include "DataModel/DAO/StageDAO.h"
#include "DataModel/DAO/TalkNameDAO.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/NotificationNativeBridge.h"
#include "Utils/KVUtil.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <cstdio>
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
        setOldAppVer(appVersion);
    }
    resetNotificationSetting();
    return true;
}

void GameData::onResume(long) {
    resetNotificationSetting();
}

void GameData::setPlayerInfo(const PlayerEntity& entity) {
    if (entity.id != 1) {
        ENGINE_LOG_FAILURE();
        return;
    }
    player = entity;
}

void GameData::updatePlayerInfo() {
    playerDAO->updateData(player);
    playerDAO->updateMainViewItemsInfo(MainSceneItemData::getInstance()->serializeMainSceneItemList());
}

void GameData::setPlayerSettingInfo(const PlayerSettingEntity& entity) {
    playerSetting = entity;
    playerSettingDAO->updateData(playerSetting);
}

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
    std::snprintf(buf, sizeof(buf), "%04d/%02d/%02d %02d:%02d:%02d\n", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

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
    if (userAgent.empty()) {
        userAgent = NativeExt::CommonNativeBridge::getUserAgent();
    }
    return userAgent;
}
