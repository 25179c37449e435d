/*
 * Points the line query inherited from TalkDetailBaseDAO at "talkTv_detail", through one instance
 * created on demand.
 */
#include "DataModel/DAO/TalkTvDetailDAO.h"

TalkTvDetailDAO* TalkTvDetailDAO::m_mySingleton = nullptr;

TalkTvDetailDAO::TalkTvDetailDAO() {
    m_dao.initParam("talkTv_detail", {{"talkDetailId"}});
}

TalkTvDetailDAO* TalkTvDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TalkTvDetailDAO();
    }
    return m_mySingleton;
}
