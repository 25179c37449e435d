/*
 * Converts weight rows to entities on each request, either for one item or for the whole table.
 * Both paths build a fresh vector owned by the caller. No matching row gives an empty vector and
 * no log line.
 */
#include "DataModel/DAO/ItemRateDAO.h"

#include "DataModel/DAO/RecordField.h"

#include <string>

ItemRateDAO* ItemRateDAO::m_mySingleton = nullptr;

ItemRateDAO::ItemRateDAO() {
    m_dao.initParam("itemRate", {{"itemRateId"}});
}

ItemRateDAO* ItemRateDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ItemRateDAO();
    }
    return m_mySingleton;
}

void ItemRateDAO::covertToEntity(const sqliteDAO::Record& row, ItemRateEntity& out) {
    out.itemRateId = RecordField::toInt32(row, "itemRateId");
    out.itemId = RecordField::toInt32(row, "itemId");
    out.stageId = RecordField::toInt32(row, "stageId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.rate = RecordField::toDouble(row, "rate");
}

// itemId is not the table's key, so one item can give several rows, such as one per stage and
// character; choosing among them is left to the caller.
std::vector<ItemRateEntity> ItemRateDAO::getEntityDataListById(int itemId) {
    std::vector<ItemRateEntity> list;
    for (const sqliteDAO::Record& row : m_dao.getDataByCondition({{"itemId", std::to_string(itemId)}})) {
        ItemRateEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}

std::vector<ItemRateEntity> ItemRateDAO::getAllEntityDataList() {
    std::vector<ItemRateEntity> list;
    for (const sqliteDAO::Record& row : m_dao.getAllData()) {
        ItemRateEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}
