/*
 * Remembers collected items as a one-column table mirrored in a set. hasRecord answers from the
 * set alone, so createTable must have loaded it; add updates the table first and then the set.
 */
#include "DataModel/DAO/Player/PlayerItemDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

#include <string>

PlayerItemDAO* PlayerItemDAO::m_mySingleton = nullptr;

PlayerItemDAO* PlayerItemDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerItemDAO();
    }
    return m_mySingleton;
}

PlayerItemDAO::PlayerItemDAO() {
    initParam();
}

void PlayerItemDAO::initParam() {
    sqliteDAO::initParam("playerItem", {{kFieldPlayerItem[0]}, {"INTEGER PRIMARY KEY NOT NULL"}});
}

int PlayerItemDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    if (rc == 0) {
        initIds();
    }
    return rc;
}

void PlayerItemDAO::initIds() {
    m_ids.clear();
    for (const Record& row : getAllData()) {
        m_ids.insert(RecordField::toInt32(row, kFieldPlayerItem[0]));
    }
}

bool PlayerItemDAO::hasRecord(int itemId) {
    return m_ids.count(itemId) > 0;
}

void PlayerItemDAO::add(int itemId) {
    // A known item returns without a query, so repeated calls are cheap.
    if (hasRecord(itemId)) {
        return;
    }
    // The set can lack an id that the table holds, for example after a failed read; then the
    // insert is skipped and the reread below picks the id up.
    if (getDataById(itemId).empty()) {
        insertDataBySentence(kFieldPlayerItem[0], {std::to_string(itemId)});
    }
    // Reread rather than insert into the set, so a failed write is never claimed.
    initIds();
}
