/*
 * Loads news rows straight from the table, so changes there show up without a reload flag.
 * Single-row and full reads share covertToEntity(). The full list comes in the order read;
 * infoOrder is copied but not sorted on.
 */
#include "DataModel/DAO/InformationDAO.h"

#include "DataModel/DAO/ConvertRows.h"
#include "DataModel/DAO/RecordField.h"

InformationDAO* InformationDAO::m_mySingleton = nullptr;

InformationDAO::InformationDAO() {
    m_dao.initParam("information", {{"id"}});
}

InformationDAO* InformationDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new InformationDAO();
    }
    return m_mySingleton;
}

void InformationDAO::covertToEntity(const sqliteDAO::Record& row, InformationEntity& out) {
    RecordField::readUnlock(row, out);
    out.id = RecordField::toId(row, "id");
    out.infoOrder = RecordField::toInt32(row, "infoOrder");
    out.title = RecordField::text(row, "title");
    out.listDate = RecordField::text(row, "listDate");
    out.information = RecordField::text(row, "information");
}

void InformationDAO::getEntityDataById(int id, InformationEntity& out) {
    // An empty record stands for a missing id, and skipping the conversion then is what leaves out
    // untouched.
    const sqliteDAO::Record row = m_dao.getDataById(id);
    if (!row.empty()) {
        covertToEntity(row, out);
    }
}

std::vector<InformationEntity> InformationDAO::getAllEntityDataList() {
    std::vector<InformationEntity> list;
    // The result is ignored, so an empty table gives an empty list and no log line.
    convertRows(m_dao, list,
                [this](const sqliteDAO::Record& row, InformationEntity& e) { covertToEntity(row, e); });
    return list;
}
