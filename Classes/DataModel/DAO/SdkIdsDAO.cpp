/*
 * Looks an id up by name through an sqliteDAO member bound to its table in the constructor.
 * Nothing is cached here, and an unknown name gives an empty text.
 */
#include "DataModel/DAO/SdkIdsDAO.h"

#include "DataModel/DAO/RecordField.h"

SdkIdsDAO* SdkIdsDAO::m_mySingleton = nullptr;

SdkIdsDAO::SdkIdsDAO() {
    m_dao.initParam("sdk_ids", {{"id"}});
}

SdkIdsDAO* SdkIdsDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new SdkIdsDAO();
    }
    return m_mySingleton;
}

std::string SdkIdsDAO::getIdByName(const std::string& name) {
    const sqliteDAO::RecordList rows = m_dao.getDataByCondition({{"name", name}});
    return rows.empty() ? std::string() : RecordField::text(rows.front(), "android_id");
}
