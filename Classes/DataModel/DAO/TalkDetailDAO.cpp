/*
 * Points the line query inherited from TalkDetailBaseDAO at "talk_detail", through one lazily
 * created instance.
 */
#include "DataModel/DAO/TalkDetailDAO.h"

TalkDetailDAO* TalkDetailDAO::m_mySingleton = nullptr;

TalkDetailDAO::TalkDetailDAO() {
    m_dao.initParam("talk_detail", {{"talkDetailId"}});
}

TalkDetailDAO* TalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TalkDetailDAO();
    }
    return m_mySingleton;
}
