#include "DataModel/DAO/InstallAppDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

InstallAppDAO* InstallAppDAO::m_mySingleton = nullptr;

InstallAppDAO::InstallAppDAO() {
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

const std::vector<InstallAppEntity>& InstallAppDAO::getAllEntityDataList(bool reload) {
    if (m_loaded && !reload) {
        return m_list;
    }
    m_list.clear();
    m_loaded = true;
    const sqliteDAO::RecordList rows = m_dao.getAllData();
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
    }
    for (const sqliteDAO::Record& row : rows) {
        InstallAppEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return m_list;
}
