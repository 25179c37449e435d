#include "DataModel/DAO/ItemRateDAO.h"

#include "DataModel/DAO/RecordValue.h"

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
    out.itemRateId = RecordValue::toInt32(row, "itemRateId");
    out.itemId = RecordValue::toInt32(row, "itemId");
    out.stageId = RecordValue::toInt32(row, "stageId");
    out.charaId = RecordValue::toInt32(row, "charaId");
    out.rate = RecordValue::toDouble(row, "rate");
}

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
