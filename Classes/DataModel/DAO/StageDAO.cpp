/*
 * Fetches one "stage" row by its key and copies it, column by column, into the caller's
 * StageEntity. The single instance is created on first use, and its constructor sets the table and
 * key that getDataById searches with. No row is kept here, so a changed table shows up in the next
 * lookup.
 */
#include "DataModel/DAO/StageDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

StageDAO* StageDAO::m_mySingleton = nullptr;

StageDAO::StageDAO() {
    m_dao.initParam("stage", {{"stageId"}});
}

StageDAO* StageDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new StageDAO();
    }
    return m_mySingleton;
}

void StageDAO::covertToEntity(const sqliteDAO::Record& row, StageEntity& out) {
    out.stageId = RecordField::toInt32(row, "stageId");
    out.guageType = RecordField::toInt32(row, "guageType");
    out.unlockTotalCarePoint = RecordField::toInt64(row, "unlockTotalCarePoint");
    out.talk_max = RecordField::toInt32(row, "talk_max");
    out.talk_interval = RecordField::toInt32(row, "talk_interval");
    out.tv_max = RecordField::toInt32(row, "tv_max");
    out.image_BG = RecordField::text(row, "image_BG");
    out.item_max = RecordField::toInt32(row, "item_max");
    out.item_Interval = RecordField::toFloat(row, "item_Interval");
    out.item_Interval_BG = RecordField::toFloat(row, "item_Interval_BG");
    out.carePointRate = RecordField::toFloat(row, "carePointRate");
    out.careWordInterval = RecordField::toInt32(row, "careWordInterval");
}

void StageDAO::getEntityDataById(int stageId, StageEntity& out) {
    const sqliteDAO::Record row = m_dao.getDataById(stageId);
    // An empty record stands for no row. Returning before the conversion is what keeps the
    // caller's earlier values in out.
    if (row.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    covertToEntity(row, out);
}
