#pragma once

#include "DataModel/DAO/BaseEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <string>
#include <vector>

// Reader of "base": the switches per app version. Reads the table on every call.
class BaseDAO {
public:
    static BaseDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, BaseEntity& out);
    void getAllEntityDataList(std::vector<BaseEntity>& out);
    // The first row for exactly this version or for any version (targetVer 0); else the first row.
    void getEntityByTargetVer(const std::string& version, BaseEntity& out);

private:
    BaseDAO();
    static BaseDAO* m_mySingleton;
    sqliteDAO m_dao;
};
