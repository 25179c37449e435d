/*
 * Adds only a table choice and a shared instance to the common talk reader.
 */
#pragma once

#include "DataModel/DAO/ChatTalkBaseDAO.h"

// Reader of "chatLongTalk".
class ChatLongTalkDAO : public ChatTalkBaseDAO {
public:
    static ChatLongTalkDAO* getInstance();

private:
    ChatLongTalkDAO();
    static ChatLongTalkDAO* m_mySingleton;
};
