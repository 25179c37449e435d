#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <string>

// Reader of "sdk_ids": the ad unit ids by name ("BANNER", "INTERSTITIAL", "NATIVE_AD_MAIN", ...).
class SdkIdsDAO {
public:
    static SdkIdsDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    // The android_id of the first row with that name; empty when there is none.
    std::string getIdByName(const std::string& name);

private:
    SdkIdsDAO();
    static SdkIdsDAO* m_mySingleton;
    sqliteDAO m_dao;
};
