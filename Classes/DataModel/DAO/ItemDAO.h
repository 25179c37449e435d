#pragma once

#include "DataModel/DAO/ItemEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "item", kept until a reload is asked for.
class ItemDAO {
public:
    static ItemDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ItemEntity& out);
    const std::vector<ItemEntity>* getAllEntityDataList(bool reload);
    // out is left as it was when there is no such item.
    void getEntityDataById(int itemId, ItemEntity& out, bool reload);
    // Items of type 0, the ones that appear on the home screen.
    std::vector<ItemEntity> getNormalEntityDataList(bool reload);
    std::vector<ItemEntity> getAlbumEntityDataList(bool reload);

private:
    ItemDAO();
    static ItemDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ItemEntity> m_list;
};
