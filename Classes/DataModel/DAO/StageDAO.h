#pragma once

#include "DataModel/DAO/StageEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

// Reader of "stage", read on every call.
class StageDAO {
public:
    static StageDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, StageEntity& out);
    // out is left as it was when the stage has no row.
    void getEntityDataById(int stageId, StageEntity& out);

private:
    StageDAO();
    static StageDAO* m_mySingleton;
    sqliteDAO m_dao;
};
