/*
 * Points the inherited talk-detail reader at its table and key when the single instance is first
 * requested.
 */
#include "DataModel/DAO/LoveTalkDetailDAO.h"

LoveTalkDetailDAO* LoveTalkDetailDAO::m_mySingleton = nullptr;

LoveTalkDetailDAO::LoveTalkDetailDAO() {
    m_dao.initParam("loveTalk_detail", {{"talkDetailId"}});
}

LoveTalkDetailDAO* LoveTalkDetailDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new LoveTalkDetailDAO();
    }
    return m_mySingleton;
}
