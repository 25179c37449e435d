#pragma once

#include "DataModel/DAO/InformationEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "information": the news entries, read on every call.
class InformationDAO {
public:
    static InformationDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, InformationEntity& out);
    // out is left as it was when there is no such entry.
    void getEntityDataById(int id, InformationEntity& out);
    std::vector<InformationEntity> getAllEntityDataList();

private:
    InformationDAO();
    static InformationDAO* m_mySingleton;
    sqliteDAO m_dao;
};
