/*
 * Points the table object inherited from ChatTalkBaseDAO at chatLongTalk and creates the shared
 * instance on first use.
 */
#include "DataModel/DAO/ChatLongTalkDAO.h"

ChatLongTalkDAO* ChatLongTalkDAO::m_mySingleton = nullptr;

ChatLongTalkDAO::ChatLongTalkDAO() {
    m_dao.initParam("chatLongTalk", {{"chatTalkId"}});
}

ChatLongTalkDAO* ChatLongTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatLongTalkDAO();
    }
    return m_mySingleton;
}
