#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/ChatLongEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "chatLong": the long-talk timing per character and group, kept until a reload is asked for.
class ChatLongDAO {
public:
    static ChatLongDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatLongEntity& out);
    const std::vector<ChatLongEntity>& getAllEntityDataList(bool reload);
    // The first row of exactly this character and group; chatLong has no wildcard rows. out is left as
    // it was when there is none.
    void getEntityDataById(int charaId, StageGroup group, ChatLongEntity& out, bool reload);

private:
    ChatLongDAO();
    static ChatLongDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ChatLongEntity> m_list;
};
