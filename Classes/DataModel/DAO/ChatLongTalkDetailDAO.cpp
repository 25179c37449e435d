/*
 * Points the table object inherited from ChatTalkDetailBaseDAO at chatLongTalk_detail, with
 * chatTalkDetailId as the declared column; reading is left to the base.
 */
#include "DataModel/DAO/ChatLongTalkDetailDAO.h"

ChatLongTalkDetailDAO* ChatLongTalkDetailDAO::m_mySingleton = nullptr;

ChatLongTalkDetailDAO::ChatLongTalkDetailDAO() {
    m_dao.initParam("chatLongTalk_detail", {{"chatTalkDetailId"}});
}

ChatLongTalkDetailDAO* ChatLongTalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatLongTalkDetailDAO();
    }
    return m_mySingleton;
}
