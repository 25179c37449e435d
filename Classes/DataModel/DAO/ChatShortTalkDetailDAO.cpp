/*
 * Binds the inherited chat-line query to its table and key; the one instance is made on the first
 * getInstance() call.
 */
#include "DataModel/DAO/ChatShortTalkDetailDAO.h"

ChatShortTalkDetailDAO* ChatShortTalkDetailDAO::m_mySingleton = nullptr;

ChatShortTalkDetailDAO::ChatShortTalkDetailDAO() {
    m_dao.initParam("chatShortTalk_detail", {{"chatTalkDetailId"}});
}

ChatShortTalkDetailDAO* ChatShortTalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatShortTalkDetailDAO();
    }
    return m_mySingleton;
}
