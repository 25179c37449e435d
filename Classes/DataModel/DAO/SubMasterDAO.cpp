/*
 * Turns the whole of "subMaster" into a list of ids, names and versions, with convertRows calling
 * covertToEntity through the lambda for the rows.
 */
#include "DataModel/DAO/SubMasterDAO.h"

#include "DataModel/DAO/ConvertRows.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

SubMasterDAO* SubMasterDAO::m_mySingleton = nullptr;

SubMasterDAO::SubMasterDAO() {
    m_dao.initParam("subMaster", {{"id"}});
}

SubMasterDAO* SubMasterDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new SubMasterDAO();
    }
    return m_mySingleton;
}

void SubMasterDAO::covertToEntity(const sqliteDAO::Record& row, SubMasterEntity& out) {
    out.id = RecordField::toInt32(row, "id");
    out.name = RecordField::text(row, "name");
    out.masterVer = RecordField::toInt32(row, "masterVer");
}

// A false result from convertRows is only logged. Nothing is returned, so the caller has to judge
// the outcome by what is in out.
void SubMasterDAO::getAllEntityDataList(std::vector<SubMasterEntity>& out) {
    if (!convertRows(m_dao, out,
                     [this](const sqliteDAO::Record& row, SubMasterEntity& e) { covertToEntity(row, e); })) {
        ENGINE_LOG_FAILURE();
    }
}
