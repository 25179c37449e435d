/*
 * Declares access to item weights, fetched per item or all at once without a cache, through a
 * single shared instance.
 */
#pragma once

#include "DataModel/DAO/ItemRateEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "itemRate", read on every call.
class ItemRateDAO {
public:
    static ItemRateDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ItemRateEntity& out);
    // Takes an itemId, not an itemRateId.
    std::vector<ItemRateEntity> getEntityDataListById(int itemId);
    std::vector<ItemRateEntity> getAllEntityDataList();

private:
    ItemRateDAO();
    static ItemRateDAO* m_mySingleton;
    sqliteDAO m_dao;
};
