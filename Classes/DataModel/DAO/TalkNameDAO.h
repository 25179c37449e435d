#pragma once

#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/TalkNameEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "talkName": the speakers, kept until a reload is asked for.
class TalkNameDAO {
public:
    static TalkNameDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, TalkNameEntity& out);
    const std::vector<TalkNameEntity>* getAllEntityDataList(bool reload);
    // out is left as it was when there is no such speaker.
    void getEntityDataById(int talkNameId, TalkNameEntity& out, bool reload);

private:
    TalkNameDAO();
    static TalkNameDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<TalkNameEntity> m_list;
};
