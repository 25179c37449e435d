#include "DataModel/DAO/ItemDAO.h"

#include "DataModel/DAO/RecordValue.h"
#include "engine/Log.h"

ItemDAO* ItemDAO::m_mySingleton = nullptr;

ItemDAO::ItemDAO() {
    m_dao.initParam("item", {{"itemId"}});
}

ItemDAO* ItemDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ItemDAO();
    }
    return m_mySingleton;
}

void ItemDAO::covertToEntity(const sqliteDAO::Record& row, ItemEntity& out) {
    RecordValue::readUnlock(row, out);
    out.itemId = RecordValue::toInt32(row, "itemId");
    out.type = RecordValue::toInt32(row, "type");
    out.isAlbum = RecordValue::toFlag(row, "isAlbum");
    out.albumOrder = RecordValue::toFloat(row, "albumOrder");
    out.baseCarePoint = RecordValue::toInt64(row, "baseCarePoint");
    out.baseRate = RecordValue::toDouble(row, "baseRate");
    out.image = RecordValue::text(row, "image");
    out.image_tape = RecordValue::text(row, "image_tape");
    out.se_path = RecordValue::text(row, "se_path");
}

const std::vector<ItemEntity>* ItemDAO::getAllEntityDataList(bool reload) {
    if (m_loaded && !reload) {
        return &m_list;
    }
    m_list.clear();
    m_loaded = true;
    const sqliteDAO::RecordList rows = m_dao.getAllData();
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
    }
    for (const sqliteDAO::Record& row : rows) {
        ItemEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return &m_list;
}

void ItemDAO::getEntityDataById(int itemId, ItemEntity& out, bool reload) {
    for (const ItemEntity& item : *getAllEntityDataList(reload)) {
        if (item.itemId == itemId) {
            out = item;
            return;
        }
    }
}

std::vector<ItemEntity> ItemDAO::getNormalEntityDataList(bool reload) {
    std::vector<ItemEntity> list;
    for (const ItemEntity& item : *getAllEntityDataList(reload)) {
        if (item.type == 0) {
            list.push_back(item);
        }
    }
    return list;
}

std::vector<ItemEntity> ItemDAO::getAlbumEntityDataList(bool reload) {
    std::vector<ItemEntity> list;
    for (const ItemEntity& item : *getAllEntityDataList(reload)) {
        if (item.isAlbum) {
            list.push_back(item);
        }
    }
    return list;
}
