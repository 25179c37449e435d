/*
 * Remembers which news ids have been read, as a one-column table with a copy in m_ids. createTable
 * fills the copy and add refreshes it after an insert, while hasRecord looks only at the copy, so
 * createTable has to come first.
 */
#include "DataModel/DAO/Player/PlayerInformationDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

#include <algorithm>
#include <string>

PlayerInformationDAO* PlayerInformationDAO::m_mySingleton = nullptr;

PlayerInformationDAO* PlayerInformationDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerInformationDAO();
    }
    return m_mySingleton;
}

PlayerInformationDAO::PlayerInformationDAO() {
    initParam();
}

void PlayerInformationDAO::initParam() {
    sqliteDAO::initParam("playerInformation",
                         {{kFieldPlayerInformation[0]}, {"INTEGER PRIMARY KEY NOT NULL"}});
}

int PlayerInformationDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    if (rc == 0) {
        initIds();
    }
    return rc;
}

void PlayerInformationDAO::initIds(std::vector<int>& out) {
    out.clear();
    for (const Record& row : getAllData()) {
        // The table declares a single column, so each row adds one id.
        for (const auto& column : row) {
            out.push_back(RecordField::parseInt32(column.second));
        }
    }
}

void PlayerInformationDAO::initIds() {
    initIds(m_ids);
}

bool PlayerInformationDAO::hasRecord(int id) {
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

void PlayerInformationDAO::add(int id) {
    // Asks the table rather than m_ids, so a stored id is never inserted twice.
    if (!getDataById(id).empty()) {
        return;
    }
    insertDataBySentence(kFieldPlayerInformation[0], {std::to_string(id)});
    // Rereading the table means an id whose insert failed doesn't show up in m_ids.
    initIds();
}
