/*
 * Decides which kinds of master data a device has to download, by holding two version numbers per
 * kind: the user's, read from UserDefault, and the server's, read from the sub-master table.
 * Construction loads the user side and marks the server side unknown; loadSubMaster then fills it,
 * checkMaster compares the two, and updateUserMasterVer closes the gap once a kind is in place.
 * updateUserDefaultAppVer belongs at the end of that sequence, because the stored app version
 * decides whether the next start begins from zero again.
 */
#include "Data/SaveData.h"

#include "DataModel/DAO/BaseDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/SubMasterDAO.h"
#include "Framework/CommonNativeBridge.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

#include <vector>

const char* SaveData::getMasterTypeName(kMasterType kind) {
    return isKind(kind) ? masterTypeName(kind) : "";
}

std::string SaveData::getMasterVerKey(kMasterType kind) {
    if (!isKind(kind) || kind == kMasterTypeMaster) {
        return "";
    }
    return std::string("masterVer:") + masterTypeName(kind);
}

SaveData::SaveData() {
    base.id = -1;
    appVersion = NativeExt::CommonNativeBridge::getAppVersion();
    playerDAO = PlayerDAO::getInstance();
    playerSettingDAO = PlayerSettingDAO::getInstance();
    playerCharaDAO = PlayerCharaDAO::getInstance();
    playerItemDAO = PlayerItemDAO::getInstance();
    playerStoryDAO = PlayerStoryDAO::getInstance();
    playerInformationDAO = PlayerInformationDAO::getInstance();
    if (playerDAO) {
        playerDAO->updateData("app_ver", appVersion);
    }
    // Has to run before the comparison below, which reads the storedAppVersion set here; a device
    // with nothing stored gets "0".
    loadUserDefault();
    // A new app version downloads every kind again, and the start counts as a first game.
    if (storedAppVersion != appVersion) {
        // The zeros live in memory alone. UserDefault keeps the old numbers until
        // updateUserMasterVer overwrites them, so a start that ends before updateUserDefaultAppVer
        // leads to the same reset next time.
        for (int& v : userMasterVersion) {
            v = 0;
        }
    }
    for (int& v : serverMasterVersion) {
        v = -1;
    }
}

SaveData::~SaveData() = default;

bool SaveData::init() {
    return true;
}

void SaveData::updateUserMasterVer(kMasterType kind) {
    if (!isKind(kind)) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // The kind kMasterTypeMaster stops after this copy: it has no key, so its user version starts
    // at 0 in each run.
    userMasterVersion[kind] = serverMasterVersion[kind];
    if (kind == kMasterTypeMaster) {
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(getMasterVerKey(kind), userMasterVersion[kind]);
    store->flush();
}

void SaveData::updateUserMasterVer(kMasterType kind, int version) {
    if (!isKind(kind)) {
        ENGINE_LOG_FAILURE();
        return;
    }
    serverMasterVersion[kind] = version;
    updateUserMasterVer(kind);
}

void SaveData::loadBaseDB() {
    BaseDAO::getInstance()->getEntityByTargetVer(appVersion, base);
}

// Clearing to 0 first removes the -1 marks, so checkMaster can compare, and a kind without a row
// ends at 0 and asks for no download. With a user version of 3 and a row holding 5, checkMaster
// gives true; after updateUserMasterVer it compares 5 with 5 and gives false.
void SaveData::loadSubMaster() {
    for (int& v : serverMasterVersion) {
        v = 0;
    }
    std::vector<SubMasterEntity> rows;
    SubMasterDAO::getInstance()->getAllEntityDataList(rows);
    for (const SubMasterEntity& row : rows) {
        for (int kind = kMasterTypeSetting; kind < kMasterTypeNum; ++kind) {
            if (row.name == masterTypeName(kind)) {
                serverMasterVersion[kind] = row.masterVer;
            }
        }
    }
}

void SaveData::loadUserDefault() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int& v : userMasterVersion) {
        v = 0;
    }
    for (int kind = kMasterTypeSetting; kind < kMasterTypeNum; ++kind) {
        userMasterVersion[kind] = store->getIntegerForKey(getMasterVerKey(static_cast<kMasterType>(kind)), 0);
    }
    storedAppVersion = store->getStringForKey(kUserDefaultAppVerKey, "0");
}

void SaveData::updateUserDefaultAppVer() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kUserDefaultAppVerKey, appVersion);
    store->flush();
}

// A single -1 in any kind answers true for whatever kind is asked, even an invalid one, because
// this test comes before the range test.
bool SaveData::checkMaster(kMasterType kind) {
    for (int v : serverMasterVersion) {
        if (v == -1) {
            ENGINE_LOG_FAILURE();
            return true;
        }
    }
    if (!isKind(kind)) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    return userMasterVersion[kind] < serverMasterVersion[kind];
}

bool SaveData::isFirstGame() const {
    for (int kind = kMasterTypeSetting; kind < kMasterTypeNum; ++kind) {
        if (userMasterVersion[kind] == 0) {
            return true;
        }
    }
    return false;
}

int SaveData::getUserMasterVersion(kMasterType kind) const {
    return isKind(kind) ? userMasterVersion[kind] : 0;
}

int SaveData::getServerMasterVersion(kMasterType kind) const {
    return isKind(kind) ? serverMasterVersion[kind] : -1;
}
