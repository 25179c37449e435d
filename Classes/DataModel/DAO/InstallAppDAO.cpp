/*
 * Keeps the app list in memory and hands out a reference to it, reading the table on first use or
 * when asked to reload.
 */
#include "DataModel/DAO/InstallAppDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

InstallAppDAO* InstallAppDAO::m_mySingleton = nullptr;

InstallAppDAO::InstallAppDAO() : m_list(m_dao, this, &InstallAppDAO::covertToEntity) {
    m_dao.initParam("installApp", {{"id"}});
}

InstallAppDAO* InstallAppDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new InstallAppDAO();
    }
    return m_mySingleton;
}

void InstallAppDAO::covertToEntity(const sqliteDAO::Record& row, InstallAppEntity& out) {
    out.id = RecordField::toId(row, "id");
    out.name = RecordField::text(row, "name");
    out.scheme = RecordField::text(row, "scheme");
    out.pacage = RecordField::text(row, "pacage");
}

// The reference is to the kept list itself, so a later reload changes what it shows.
const std::vector<InstallAppEntity>& InstallAppDAO::getAllEntityDataList(bool reload) {
    // Logged only by the call that read the table; later calls return the empty list silently.
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return m_list.list();
}
