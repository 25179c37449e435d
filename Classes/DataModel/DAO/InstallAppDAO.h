#pragma once

#include "DataModel/DAO/InstallAppEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "installApp", kept in memory until a reload is asked for.
class InstallAppDAO {
public:
    static InstallAppDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, InstallAppEntity& out);
    const std::vector<InstallAppEntity>& getAllEntityDataList(bool reload);

private:
    InstallAppDAO();
    static InstallAppDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<InstallAppEntity> m_list;
};
