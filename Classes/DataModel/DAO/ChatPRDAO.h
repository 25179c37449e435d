#pragma once

#include "DataModel/DAO/ChatPREntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "chatPR": the promotion entries of the chat lists, kept until a reload is asked for.
class ChatPRDAO {
public:
    static ChatPRDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatPREntity& out);
    const std::vector<ChatPREntity>& getAllEntityDataList(bool reload);

private:
    ChatPRDAO();
    static ChatPRDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ChatPREntity> m_list;
};
