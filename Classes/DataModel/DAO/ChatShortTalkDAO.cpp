/*
 * Points the table object inherited from ChatTalkBaseDAO at chatShortTalk and creates the shared
 * instance on first use.
 */
#include "DataModel/DAO/ChatShortTalkDAO.h"

ChatShortTalkDAO* ChatShortTalkDAO::m_mySingleton = nullptr;

ChatShortTalkDAO::ChatShortTalkDAO() {
    m_dao.initParam("chatShortTalk", {{"chatTalkId"}});
}

ChatShortTalkDAO* ChatShortTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatShortTalkDAO();
    }
    return m_mySingleton;
}
