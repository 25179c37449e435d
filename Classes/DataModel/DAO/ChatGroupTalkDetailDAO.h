/*
 * Adds only a table choice and a shared instance to the common talk-detail reader.
 */
#pragma once

#include "DataModel/DAO/ChatTalkDetailBaseDAO.h"

// Reader of "chatGroupTalk_detail".
class ChatGroupTalkDetailDAO : public ChatTalkDetailBaseDAO {
public:
    static ChatGroupTalkDetailDAO* getInstance();

private:
    ChatGroupTalkDetailDAO();
    static ChatGroupTalkDetailDAO* m_mySingleton;
};
