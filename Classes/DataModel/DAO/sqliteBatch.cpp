/*
 * Runs a group of table changes as one SQLite transaction on a single keyed connection. The
 * connection is stored only after BEGIN has succeeded, so a non-null db_ means a batch is open.
 * Both ways of ending it close the connection and clear db_, after which begin() can start a new
 * batch.
 */
#include "DataModel/DAO/sqliteBatch.h"

#include "DataModel/DAO/sqliteDAO.h"
#include "engine/Log.h"

#include <sqlite3.h>

namespace {
const char* kTag = "sqliteBatch";
}

sqliteBatch::sqliteBatch(const std::string& dbPath) : dbPath_(dbPath) {}

sqliteBatch::~sqliteBatch() {
    rollback();
}

int sqliteBatch::begin() {
    if (db_ != nullptr) {
        ENGINE_LOG_FAILURE();
        return SQLITE_MISUSE;
    }
    sqlite3* db = nullptr;
    int rc = sqliteDAO::openKeyed(dbPath_, &db);
    if (rc != SQLITE_OK) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "open: %s (%d)", sqlite3_errstr(rc), rc);
        sqlite3_close_v2(db);
        return rc;
    }
    // IMMEDIATE: fail here, before any table is dropped, when another writer holds the database.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "begin: %s (%d)", sqlite3_errmsg(db), rc);
        sqlite3_close_v2(db);
        return rc;
    }
    db_ = db;
    return SQLITE_OK;
}

int sqliteBatch::commit() {
    if (db_ == nullptr) {
        ENGINE_LOG_FAILURE();
        return SQLITE_MISUSE;
    }
    const int rc = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "commit: %s (%d)", sqlite3_errmsg(db_), rc);
        // rc was taken before this call because rollback() closes the connection and the caller
        // still needs the code of the failed COMMIT.
        rollback();
        return rc;
    }
    close();
    return SQLITE_OK;
}

void sqliteBatch::rollback() {
    if (db_ == nullptr) {
        return;
    }
    // SQLite ends a transaction by itself after some errors, such as a full disk. Autocommit is
    // then on again and a ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    close();
}

void sqliteBatch::close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}
