#pragma once

#include "DataModel/DAO/SettingEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

// Reader of "setting": the tuning row, settingId 1, read on every call.
class SettingDAO {
public:
    static SettingDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, SettingEntity& out);
    // out is left as it was when there is no row 1.
    void getEntityData(SettingEntity& out);

private:
    SettingDAO();
    static SettingDAO* m_mySingleton;
    sqliteDAO m_dao;
};
