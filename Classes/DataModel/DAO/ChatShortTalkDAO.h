/*
 * Adds only a table choice and a shared instance to the common talk reader.
 */
#pragma once

#include "DataModel/DAO/ChatTalkBaseDAO.h"

// Reader of "chatShortTalk".
class ChatShortTalkDAO : public ChatTalkBaseDAO {
public:
    static ChatShortTalkDAO* getInstance();

private:
    ChatShortTalkDAO();
    static ChatShortTalkDAO* m_mySingleton;
};
