/*
 * Adds only a table binding and a single instance to the base, which does the querying.
 */
#pragma once

#include "DataModel/DAO/ChatTalkDetailBaseDAO.h"

// Reader of "chatShortTalk_detail".
class ChatShortTalkDetailDAO : public ChatTalkDetailBaseDAO {
public:
    static ChatShortTalkDetailDAO* getInstance();

private:
    ChatShortTalkDetailDAO();
    static ChatShortTalkDetailDAO* m_mySingleton;
};
