/*
 * Caches the item table and derives filtered lists from the cache. getAllEntityDataList() is the
 * one place that triggers a read: the id lookup and both filters go through it and pass reload on.
 * The full list is handed out by pointer into the cache, while the filters return copies that
 * survive a later reload.
 */
#include "DataModel/DAO/ItemDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ItemDAO* ItemDAO::m_mySingleton = nullptr;

ItemDAO::ItemDAO() : m_list(m_dao, this, &ItemDAO::covertToEntity) {
    m_dao.initParam("item", {{"itemId"}});
}

ItemDAO* ItemDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ItemDAO();
    }
    return m_mySingleton;
}

void ItemDAO::covertToEntity(const sqliteDAO::Record& row, ItemEntity& out) {
    RecordField::readUnlock(row, out);
    out.itemId = RecordField::toInt32(row, "itemId");
    out.type = RecordField::toInt32(row, "type");
    out.isAlbum = RecordField::toFlag(row, "isAlbum");
    out.albumOrder = RecordField::toFloat(row, "albumOrder");
    out.baseCarePoint = RecordField::toInt64(row, "baseCarePoint");
    out.baseRate = RecordField::toDouble(row, "baseRate");
    out.image = RecordField::text(row, "image");
    out.image_tape = RecordField::text(row, "image_tape");
    out.se_path = RecordField::text(row, "se_path");
}

// Points at the member list, so it is not null even for an empty table; a reload refills that same
// vector and invalidates iterators into it.
const std::vector<ItemEntity>* ItemDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return &m_list.list();
}

void ItemDAO::getEntityDataById(int itemId, ItemEntity& out, bool reload) {
    copyFirstMatch(*getAllEntityDataList(reload), out,
                   [&](const ItemEntity& item) { return item.itemId == itemId; });
}

std::vector<ItemEntity> ItemDAO::getNormalEntityDataList(bool reload) {
    std::vector<ItemEntity> list;
    for (const ItemEntity& item : *getAllEntityDataList(reload)) {
        // Only type decides here; an item of type 0 with isAlbum set is in both filtered lists.
        if (item.type == 0) {
            list.push_back(item);
        }
    }
    return list;
}

std::vector<ItemEntity> ItemDAO::getAlbumEntityDataList(bool reload) {
    std::vector<ItemEntity> list;
    for (const ItemEntity& item : *getAllEntityDataList(reload)) {
        // Keeps the order read; albumOrder is not applied.
        if (item.isAlbum) {
            list.push_back(item);
        }
    }
    return list;
}
