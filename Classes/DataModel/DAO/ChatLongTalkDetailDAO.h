/*
 * Adds only a table choice and a shared instance to the common talk-detail reader.
 */
#pragma once

#include "DataModel/DAO/ChatTalkDetailBaseDAO.h"

// Reader of "chatLongTalk_detail".
class ChatLongTalkDetailDAO : public ChatTalkDetailBaseDAO {
public:
    static ChatLongTalkDetailDAO* getInstance();

private:
    ChatLongTalkDetailDAO();
    static ChatLongTalkDetailDAO* m_mySingleton;
};
