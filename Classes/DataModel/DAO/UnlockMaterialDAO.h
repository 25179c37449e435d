#pragma once

#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/UnlockMaterialEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "unlockMaterial": the album portraits and stills, kept until a reload is asked for.
class UnlockMaterialDAO {
public:
    static UnlockMaterialDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, UnlockMaterialEntity& out);
    const std::vector<UnlockMaterialEntity>* getAllEntityDataList(bool reload);
    // The character's rows with a portrait, by realAlbumOrder.
    void getRealCharaDataListByCharaId(int charaId, std::vector<UnlockMaterialEntity>& out);
    // The character's rows with a still, by stillAlbumOrder.
    void getStillDataListByCharaId(int charaId, std::vector<UnlockMaterialEntity>& out);

private:
    UnlockMaterialDAO();
    static UnlockMaterialDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<UnlockMaterialEntity> m_list;
};
