#include "DataModel/DAO/InformationDAO.h"

#include "DataModel/DAO/RecordValue.h"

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
    RecordValue::readUnlock(row, out);
    out.id = RecordValue::toId(row, "id");
    out.infoOrder = RecordValue::toInt32(row, "infoOrder");
    out.title = RecordValue::text(row, "title");
    out.listDate = RecordValue::text(row, "listDate");
    out.information = RecordValue::text(row, "information");
}

void InformationDAO::getEntityDataById(int id, InformationEntity& out) {
    const sqliteDAO::Record row = m_dao.getDataById(id);
    if (!row.empty()) {
        covertToEntity(row, out);
    }
}

std::vector<InformationEntity> InformationDAO::getAllEntityDataList() {
    std::vector<InformationEntity> list;
    for (const sqliteDAO::Record& row : m_dao.getAllData()) {
        InformationEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}
