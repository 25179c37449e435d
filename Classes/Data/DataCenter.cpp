/*
 * Replaces master tables with parsed text lists. Each table is dropped, created and filled on the
 * connection of a batch, and the batch is committed only when these steps have succeeded. A
 * failure on the way therefore leaves the old tables standing.
 */
#include "Data/DataCenter.h"

#include "DataModel/DAO/sqliteBatch.h"
#include "engine/Log.h"

#include <sqlite3.h>

namespace {
const char* kTag = "DataCenter";
}

bool DataCenter<sqliteDAO*>::dataRegister(sqliteDAO* handle, std::string table, const DataMap& data) {
    if (handle == nullptr) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    sqliteBatch batch(handle->getDBPath());
    return batch.begin() == SQLITE_OK && dataRegister(handle, table, data, batch) &&
           batch.commit() == SQLITE_OK;
}

bool DataCenter<sqliteDAO*>::dataRegister(sqliteDAO* handle, std::string table, const DataMap& data,
                                          sqliteBatch& batch) {
    // For the table "word_item" the lists are keyed "word_itemStructure" and "word_itemDetail".
    auto structure = data.find(table + "Structure");
    auto detail = data.find(table + "Detail");
    if (handle == nullptr || batch.connection() == nullptr || structure == data.end() ||
        structure->second.size() < 2) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "no structure for %s", table.c_str());
        return false;
    }
    // A missing Detail list is not an error: the table is rebuilt without rows.
    static const std::vector<std::vector<std::string>> kNoRows;
    const std::vector<std::vector<std::string>>& rows = detail == data.end() ? kNoRows : detail->second;
    sqlite3* db = batch.connection();
    // The handle must know the new columns before createTable runs.
    handle->initParam(table, structure->second);
    if (handle->dropTable(db) != SQLITE_OK || handle->createTable(db) != SQLITE_OK ||
        handle->insertParseData(db, rows) != 0) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s can't be replaced", table.c_str());
        return false;
    }
    return true;
}

bool DataCenter<sqliteDAO*>::dataRegisterAll(const std::map<std::string, sqliteDAO::kTable>& tables,
                                             const DataMap& data) {
    if (tables.empty()) {
        return false;
    }
    // The first table's path opens the connection for the whole batch, so all the tables must live
    // in that one database.
    sqliteBatch batch(sqliteDAO::getInstance(tables.begin()->second)->getDBPath());
    if (batch.begin() != SQLITE_OK) {
        return false;
    }
    for (const auto& [name, id] : tables) {
        if (!dataRegister(sqliteDAO::getInstance(id), name, data, batch)) {
            return false; // the batch rolls back every table done so far
        }
    }
    return batch.commit() == SQLITE_OK;
}
