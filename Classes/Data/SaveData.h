#pragma once

#include "Data/kMasterType.h"
#include "DataModel/DAO/BaseEntity.h"
#include "engine/Ref.h"

#include <string>

class PlayerDAO;
class PlayerSettingDAO;
class PlayerCharaDAO;
class PlayerItemDAO;
class PlayerStoryDAO;
class PlayerInformationDAO;

// What the start-up needs before the player is loaded: the player tables, the base row of the running
// app version, the app versions and the master-data versions of this device and of the server.
class SaveData : public engine::Ref {
public:
    static constexpr int kMasterTypeNum = kMasterTypeCount;
    static constexpr const char* kUserDefaultAppVerKey = "userDefaultAppVer:";
    static const char* getMasterTypeName(kMasterType kind);
    // "masterVer:" and the kind's name; empty for kind 0 and unknown kinds.
    static std::string getMasterVerKey(kMasterType kind);

    virtual ~SaveData();

    virtual bool init();
    // The kind's user version := its server version; kinds 1 to 6 are stored at once.
    virtual void updateUserMasterVer(kMasterType kind);
    virtual void updateUserMasterVer(kMasterType kind, int version);

    void loadBaseDB();
    void loadSubMaster();
    void loadUserDefault();
    void updateUserDefaultAppVer();
    // True when the kind must be downloaded (also while the server's versions are unknown).
    bool checkMaster(kMasterType kind);
    bool isFirstGame() const;

    const BaseEntity& getBase() const { return base; }
    const std::string& getAppVersion() const { return appVersion; }
    const std::string& getStoredAppVersion() const { return storedAppVersion; }
    int getUserMasterVersion(kMasterType kind) const;
    int getServerMasterVersion(kMasterType kind) const;

protected:
    SaveData();

    static bool isKind(kMasterType kind) { return kind >= 0 && kind < kMasterTypeNum; }

    PlayerDAO* playerDAO = nullptr;
    PlayerSettingDAO* playerSettingDAO = nullptr;
    PlayerCharaDAO* playerCharaDAO = nullptr;
    PlayerItemDAO* playerItemDAO = nullptr;
    PlayerStoryDAO* playerStoryDAO = nullptr;
    PlayerInformationDAO* playerInformationDAO = nullptr;

    BaseEntity base;
    std::string appVersion;
    std::string storedAppVersion;
    int userMasterVersion[kMasterTypeNum] = {};
    int serverMasterVersion[kMasterTypeNum] = {};
};
