/*
 * Turns rows of base into switch records and picks one for an app version. A lookup converts the
 * whole table afresh and then searches the result in memory, so nothing is carried over between
 * calls.
 */
#include "DataModel/DAO/BaseDAO.h"

#include "DataModel/DAO/ConvertRows.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

BaseDAO* BaseDAO::m_mySingleton = nullptr;

BaseDAO::BaseDAO() {
    m_dao.initParam("base", {{"id"}});
}

BaseDAO* BaseDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new BaseDAO();
    }
    return m_mySingleton;
}

void BaseDAO::covertToEntity(const sqliteDAO::Record& row, BaseEntity& out) {
    out.id = RecordField::toId(row, "id");
    out.targetVer = RecordField::text(row, "targetVer");
    out.requestMode = RecordField::toOnOff(row, "requestMode");
    out.enforceUpdate = RecordField::toOnOff(row, "enforceUpdate");
    out.d_masterRead = RecordField::toOnOff(row, "d_masterRead");
    out.debug = RecordField::toOnOff(row, "debug");
}

void BaseDAO::getAllEntityDataList(std::vector<BaseEntity>& out) {
    if (!convertRows(m_dao, out,
                     [this](const sqliteDAO::Record& row, BaseEntity& e) { covertToEntity(row, e); })) {
        ENGINE_LOG_FAILURE();
    }
}

void BaseDAO::getEntityByTargetVer(const std::string& version, BaseEntity& out) {
    // Only the id is reset; with an empty table the other fields keep what the caller passed in.
    out.id = -1;
    std::vector<BaseEntity> rows;
    getAllEntityDataList(rows);
    for (const BaseEntity& row : rows) {
        // Rows are tried in the order read, so with targetVer 0 first and 2.1.0 second, asking for
        // 2.1.0 gives the first row.
        if (row.targetVer == version || RecordField::parseInt64(row.targetVer) == 0) {
            out = row;
            return;
        }
    }
    if (!rows.empty()) {
        out = rows.front();
    }
}
