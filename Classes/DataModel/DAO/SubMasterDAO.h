#pragma once

#include "DataModel/DAO/SubMasterEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "subMaster": the server's version of each later master kind. Reads on every call.
class SubMasterDAO {
public:
    static SubMasterDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, SubMasterEntity& out);
    void getAllEntityDataList(std::vector<SubMasterEntity>& out);

private:
    SubMasterDAO();
    static SubMasterDAO* m_mySingleton;
    sqliteDAO m_dao;
};
