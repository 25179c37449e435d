#pragma once

#include "DataModel/DAO/ChatGroupEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "chatGroup", kept until a reload is asked for.
class ChatGroupDAO {
public:
    static ChatGroupDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatGroupEntity& out);
    const std::vector<ChatGroupEntity>& getAllEntityDataList(bool reload);
    // out is left as it was when there is no such row.
    void getEntityDataById(int chatGroupId, ChatGroupEntity& out, bool reload);

private:
    ChatGroupDAO();
    static ChatGroupDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ChatGroupEntity> m_list;
};
