#pragma once

#include "DataModel/DAO/ChatTalkDetailEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The query shared by the chat-line tables ("chatLongTalk_detail", "chatShortTalk_detail",
// "chatGroupTalk_detail").
class ChatTalkDetailBaseDAO {
public:
    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatTalkDetailEntity& out);
    // Appends the lines of the route group in the order read; the chat model orders them itself.
    void getTalkDetailDataList(int routeGId, std::vector<ChatTalkDetailEntity>& out);

protected:
    ChatTalkDetailBaseDAO() = default;

    sqliteDAO m_dao;
};
