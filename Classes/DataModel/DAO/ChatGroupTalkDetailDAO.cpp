/*
 * Points the table object inherited from ChatTalkDetailBaseDAO at chatGroupTalk_detail and
 * declares its id column; it adds no reading of its own.
 */
#include "DataModel/DAO/ChatGroupTalkDetailDAO.h"

ChatGroupTalkDetailDAO* ChatGroupTalkDetailDAO::m_mySingleton = nullptr;

ChatGroupTalkDetailDAO::ChatGroupTalkDetailDAO() {
    m_dao.initParam("chatGroupTalk_detail", {{"chatTalkDetailId"}});
}

ChatGroupTalkDetailDAO* ChatGroupTalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatGroupTalkDetailDAO();
    }
    return m_mySingleton;
}
