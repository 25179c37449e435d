/*
 * Points the engine and the build settings at a keyed database in a temporary directory, and gives
 * tests direct SQL access to it. exec() and scalar() each open and close their own connection, so
 * they see only what other connections have committed.
 */
#include "support/TestDatabase.h"

#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"

#include <sqlite3.h>

namespace {

sqlite3* openKeyed(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The key has to be set before any statement touches the database. The length must match kKey,
    // which has 12 characters.
    sqlite3_key(db, TestDatabase::kKey, 12);
    return db;
}

} // namespace

TestDatabase::TestDatabase() {
    engine::FileUtils::getInstance()->setWritablePath(dir_.path());
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
}

int TestDatabase::exec(const std::string& sql) const {
    sqlite3* db = openKeyed(path());
    if (!db) {
        return SQLITE_CANTOPEN;
    }
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc;
}

std::string TestDatabase::scalar(const std::string& sql) const {
    sqlite3* db = openKeyed(path());
    if (!db) {
        return std::string();
    }
    std::string out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // A NULL value has no text pointer and becomes an empty string, just as a missing row or
        // failed SQL does.
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return out;
}
