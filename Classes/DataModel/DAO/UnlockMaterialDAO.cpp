/*
 * Serves a character's album pictures from a list of "unlockMaterial" rows held in memory. The two
 * album queries filter that list by character and by which image column is filled, then sort their
 * own copies by the matching order column. The held list is left in its own order, and the copies
 * stay valid after a later reload.
 */
#include "DataModel/DAO/UnlockMaterialDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <algorithm>

UnlockMaterialDAO* UnlockMaterialDAO::m_mySingleton = nullptr;

// m_list is handed m_dao during construction, so m_dao has to remain the earlier member in the
// class.
UnlockMaterialDAO::UnlockMaterialDAO() : m_list(m_dao, this, &UnlockMaterialDAO::covertToEntity) {
    m_dao.initParam("unlockMaterial", {{"id"}});
}

UnlockMaterialDAO* UnlockMaterialDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new UnlockMaterialDAO();
    }
    return m_mySingleton;
}

void UnlockMaterialDAO::covertToEntity(const sqliteDAO::Record& row, UnlockMaterialEntity& out) {
    out.id = RecordField::toInt32(row, "id");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.storyId = RecordField::toInt32(row, "storyId");
    out.image_real = RecordField::text(row, "image_real");
    out.realAlbumOrder = RecordField::toInt32(row, "realAlbumOrder");
    out.image_still = RecordField::text(row, "image_still");
    out.stillAlbumOrder = RecordField::toInt32(row, "stillAlbumOrder");
}

// An empty list is logged but still returned, so callers can dereference the result without a null
// check.
const std::vector<UnlockMaterialEntity>* UnlockMaterialDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return &m_list.list();
}

void UnlockMaterialDAO::getRealCharaDataListByCharaId(int charaId, std::vector<UnlockMaterialEntity>& out) {
    out.clear();
    for (const UnlockMaterialEntity& row : *getAllEntityDataList(false)) {
        // A row that has both a portrait and a still passes this test and the one for stills, and
        // so turns up in both lists.
        if (row.charaId == charaId && !row.image_real.empty()) {
            out.push_back(row);
        }
    }
    // Rows with the same realAlbumOrder may come out in either order, because std::sort does not
    // keep the order of equals.
    std::sort(out.begin(), out.end(), [](const UnlockMaterialEntity& a, const UnlockMaterialEntity& b) {
        return a.realAlbumOrder < b.realAlbumOrder;
    });
}

// Works like the portrait query, but on image_still and stillAlbumOrder. What out held before is
// dropped, even when nothing matches.
void UnlockMaterialDAO::getStillDataListByCharaId(int charaId, std::vector<UnlockMaterialEntity>& out) {
    out.clear();
    for (const UnlockMaterialEntity& row : *getAllEntityDataList(false)) {
        if (row.charaId == charaId && !row.image_still.empty()) {
            out.push_back(row);
        }
    }
    std::sort(out.begin(), out.end(), [](const UnlockMaterialEntity& a, const UnlockMaterialEntity& b) {
        return a.stillAlbumOrder < b.stillAlbumOrder;
    });
}
