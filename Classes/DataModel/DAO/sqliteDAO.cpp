/*
 * Builds and runs the SQL for one table, described by a name, column names and column types that
 * initParam() has to set first. Operations that get no connection open the file through
 * openKeyed() and close it before they return, so no transaction spans two of them; the overloads
 * taking a connection work inside the caller's transaction. Single writes pass through writeOne()
 * or runStatement(), row reads through readRows(), and both bulk imports share bindKinds() and
 * bindRow(). Writes report a SQLite code or 1, while row reads report a failure only by returning
 * fewer rows or none.
 */
#include "DataModel/DAO/sqliteDAO.h"

#include "DataModel/DAO/Aes128Codec.h"
#include "DataModel/DAO/SqlGuard.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>

// Never destroyed, like its handles: the import worker may still hold a handle while the process exits.
std::map<sqliteDAO::kTable, sqliteDAO*>& sqliteDAO::m_mySingleton =
    *new std::map<sqliteDAO::kTable, sqliteDAO*>();

namespace {

const char* kTag = "sqliteDAO";

// The message belongs to the connection, so this has to run before the connection is closed. With
// a null db only the general text for the code is left.
void logDetail(const char* what, const std::string& table, sqlite3* db, int code) {
    engine::Log::print(engine::LogPriority::Error, kTag, "%s %s: %s (%d)", what, table.c_str(),
                       db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
}

// Takes tableName from the place of use, so it compiles only inside non-static members of
// sqliteDAO. The do/while makes it a single statement that needs its semicolon.
#define LOG_FAILURE(what, db, code)                                                                          \
    do {                                                                                                     \
        ENGINE_LOG_FAILURE();                                                                                \
        logDetail(what, tableName, db, code);                                                                \
    } while (0)

// Closes the connection when the operation leaves, on every path.
class ConnectionCloser {
public:
    explicit ConnectionCloser(sqlite3* db) : db_(db) {}
    ~ConnectionCloser() { sqlite3_close_v2(db_); }
    ConnectionCloser(const ConnectionCloser&) = delete;
    ConnectionCloser& operator=(const ConnectionCloser&) = delete;

private:
    sqlite3* db_;
};

// Finalizes the statement when the operation leaves unless it was handed off.
class StatementFinalizer {
public:
    explicit StatementFinalizer(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementFinalizer() { sqlite3_finalize(stmt_); }
    // For the paths where execSQL() or execCommit() has already finalized the statement;
    // finalizing it a second time would be undefined behaviour. Finalizing null does nothing.
    void release() { stmt_ = nullptr; }
    StatementFinalizer(const StatementFinalizer&) = delete;
    StatementFinalizer& operator=(const StatementFinalizer&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Binds values to the placeholders from left to right. The counts must match: "a = ? AND b = ?"
// with one value gives SQLITE_RANGE, where SQLite itself would run the statement with NULL for b.
// Everything is bound as text; a column with INTEGER or REAL affinity turns "7" into a number when
// it is stored or compared.
int bindAll(sqlite3_stmt* stmt, const std::vector<std::string>& values) {
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(values.size())) {
        return SQLITE_RANGE;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // Parameter numbers start at 1. SQLITE_STATIC makes SQLite keep the pointer instead of
        // copying, so values must stay alive and unchanged until the last step.
        int rc = sqlite3_bind_text(stmt, static_cast<int>(i) + 1, values[i].data(),
                                   static_cast<int>(values[i].size()), SQLITE_STATIC);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

// A count of 3 gives "?,?,?" and 0 gives an empty string.
std::string placeholders(size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        s += i == 0 ? "?" : ",?";
    }
    return s;
}

// How the bulk import binds each declared type; other types stay unbound and so receive NULL.
enum class Bind { Integer, Text, Real, Null };

// Returns exactly one kind per column name, comparing the whole type text. With the names id,
// name, note and the types "INTEGER PRIMARY KEY NOT NULL" and "TEXT NOT NULL", the result is
// Integer, Text, Null, because a name without a type counts as an empty type. A plain "TEXT" also
// ends as Null, so a new spelling of a type needs its own branch here.
std::vector<Bind> bindKinds(const std::vector<std::string>& names, const std::vector<std::string>& types) {
    std::vector<Bind> binds;
    binds.reserve(names.size());
    for (size_t j = 0; j < names.size(); ++j) {
        const std::string type = j < types.size() ? types[j] : "";
        if (type == "INTEGER PRIMARY KEY NOT NULL" || type == "INTEGER NOT NULL") {
            binds.push_back(Bind::Integer);
        } else if (type == "TEXT NOT NULL") {
            binds.push_back(Bind::Text);
        } else if (type == "REAL NOT NULL") {
            binds.push_back(Bind::Real);
        } else {
            binds.push_back(Bind::Null);
        }
    }
    return binds;
}

// Binds the values that have a column; surplus values are ignored and missing ones leave their
// parameters as they were. The row must outlive the step, since text is bound by pointer.
void bindRow(sqlite3_stmt* stmt, const std::vector<Bind>& binds, const std::vector<std::string>& row) {
    const size_t n = std::min(row.size(), binds.size());
    for (size_t j = 0; j < n; ++j) {
        const int index = static_cast<int>(j) + 1;
        switch (binds[j]) {
        case Bind::Integer:
            // Conversion stops at the first character that isn't part of a number: "12abc" is
            // stored as 12, and an empty value as 0 instead of NULL.
            sqlite3_bind_int64(stmt, index, std::strtoll(row[j].c_str(), nullptr, 10));
            break;
        case Bind::Text:
            sqlite3_bind_text(stmt, index, row[j].data(), static_cast<int>(row[j].size()), SQLITE_STATIC);
            break;
        case Bind::Real:
            sqlite3_bind_double(stmt, index, std::strtod(row[j].c_str(), nullptr));
            break;
        case Bind::Null:
            break;
        }
    }
}

// The separator goes only between items, so {"id", "name"} with "," gives "id,name", a single item
// stands alone and an empty list gives an empty string.
std::string join(const std::vector<std::string>& items, const char* separator) {
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) {
            s += separator;
        }
        s += items[i];
    }
    return s;
}

} // namespace

sqliteDAO::sqliteDAO() : dbPath(engine::FileUtils::getInstance()->getWritablePath() + "lirra.db") {}

// The table value is only the key of the map: a new handle has no table name or columns until
// initParam() is called on it. Later requests with the same key share that handle, including
// whatever was last set on it.
sqliteDAO* sqliteDAO::getInstance(kTable table) {
    auto it = m_mySingleton.find(table);
    if (it != m_mySingleton.end()) {
        return it->second;
    }
    sqliteDAO* handle = new sqliteDAO();
    m_mySingleton[table] = handle;
    return handle;
}

std::string sqliteDAO::getDBPath() {
    return dbPath;
}

void sqliteDAO::setDBPath(const std::string& path) {
    dbPath = path;
}

// Replaces the whole description. A missing row leaves its list empty: without types, reading and
// single writes still work, but hasSafeSchema(true) refuses every declared column, and with it
// createTable() and alterTable().
void sqliteDAO::initParam(const std::string& table, const std::vector<std::vector<std::string>>& structure) {
    tableName = table;
    columnNames = structure.size() > 0 ? structure[0] : std::vector<std::string>();
    columnTypes = structure.size() > 1 ? structure[1] : std::vector<std::string>();
}

// Names and types can't be bound as parameters, so they are checked before being joined into SQL.
// With withTypes set, success also means that each column has a type, which lets the DDL code
// index columnTypes without a bounds check. An empty column list passes, so callers that need a
// column test for that themselves.
bool sqliteDAO::hasSafeSchema(bool withTypes) const {
    if (!SqlGuard::isIdentifier(tableName)) {
        engine::Log::print(engine::LogPriority::Error, kTag, "refused table name");
        return false;
    }
    for (size_t i = 0; i < columnNames.size(); ++i) {
        if (!SqlGuard::isIdentifier(columnNames[i])) {
            engine::Log::print(engine::LogPriority::Error, kTag, "refused column name %zu of %s", i,
                               tableName.c_str());
            return false;
        }
        if (withTypes && (i >= columnTypes.size() || !SqlGuard::isColumnType(columnTypes[i]))) {
            engine::Log::print(engine::LogPriority::Error, kTag, "refused column type of %s.%s",
                               tableName.c_str(), columnNames[i].c_str());
            return false;
        }
    }
    return true;
}

// Compares exactly, including upper and lower case, although SQLite itself ignores case in column
// names.
bool sqliteDAO::isDeclaredColumn(const std::string& name) const {
    return !name.empty() && std::find(columnNames.begin(), columnNames.end(), name) != columnNames.end();
}

int sqliteDAO::sqliteOpen(sqlite3** db) {
    return openKeyed(dbPath, db);
}

// The order matters: register the codec, open the file, select the codec for this connection, then
// apply the key. Selecting comes before sqlite3_key() so that the key is set up for the chosen
// cipher.
int sqliteDAO::openKeyed(const std::string& path, sqlite3** db) {
    // Registered before the first open: a connection only knows the codecs registered before it opened.
    const bool cachedCodec = Aes128Codec::cipherIndex() > 0;
    int rc = sqlite3_open(path.c_str(), db);
    if (rc != SQLITE_OK) {
        return rc;
    }
    const std::string key = BuildSettings::getInstance()->getString(BuildSettings::kDatabaseKey);
    if (key.empty()) {
        // An unkeyed connection would write the player's data in the clear.
        engine::Log::print(engine::LogPriority::Error, kTag, "the database key is not set");
        sqlite3_close_v2(*db);
        *db = nullptr;
        return SQLITE_AUTH;
    }
    // Without it the built-in cipher reads and writes the same format, only slower to key.
    if (cachedCodec && Aes128Codec::select(*db) != SQLITE_OK) {
        engine::Log::print(engine::LogPriority::Warn, kTag, "the cached codec can't be selected");
    }
    // Success here doesn't prove that the key fits the file. A wrong key shows up only when the
    // first statement reads from the database, which is why the later lookups have to check their
    // codes.
    rc = sqlite3_key(*db, key.data(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) {
        engine::Log::print(engine::LogPriority::Error, kTag, "the database key can't be applied (%d)", rc);
        sqlite3_close_v2(*db);
        *db = nullptr;
        return rc;
    }
    return SQLITE_OK;
}

// A failed lookup also reads as false here. Code that must tell a missing table from an unreadable
// database uses lookUpTable() instead.
bool sqliteDAO::existTable(sqlite3* db) {
    bool exists = false;
    return lookUpTable(db, &exists) == SQLITE_OK && exists;
}

int sqliteDAO::lookUpTable(sqlite3* db, bool* exists) {
    *exists = false;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name= ?;", -1,
                                &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc == SQLITE_OK) {
        rc = sqlite3_bind_text(stmt, 1, tableName.data(), static_cast<int>(tableName.size()), SQLITE_STATIC);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // count(*) yields one row even when nothing matches, so a missing table arrives as the
        // number 0 in that row and not as SQLITE_DONE.
        if (rc == SQLITE_ROW) {
            *exists = sqlite3_column_int(stmt, 0) >= 1;
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        LOG_FAILURE("table lookup", db, rc);
    }
    return rc;
}

// Compares only the number of columns, not their names. If the table has 2 columns and 4 are
// declared, it issues one ALTER each for indexes 2 and 3, so new columns have to be declared at
// the end of the list; one put in the middle would shift the others. A table with more columns
// than declared sets *lacking too, but nothing is altered.
int sqliteDAO::topUpColumns(sqlite3* db, bool* lacking) {
    *lacking = false;
    if (columnNames.empty()) {
        return SQLITE_OK;
    }
    // This statement is prepared but never stepped. Preparing it is enough to learn how many
    // columns "*" expands to, so the condition never selects anything.
    const std::string probe = "select * from " + tableName + " where " + columnNames[0] + " = 1";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, probe.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Without a column count every column would look missing; never re-add column 0.
        sqlite3_finalize(stmt);
        LOG_FAILURE("top-up probe", db, rc);
        return rc;
    }
    const size_t count = static_cast<size_t>(sqlite3_column_count(stmt));
    sqlite3_finalize(stmt);
    if (count == columnNames.size()) {
        return SQLITE_OK;
    }
    *lacking = true;
    for (size_t i = count; i < columnNames.size(); ++i) {
        // Outside a transaction each ALTER takes effect at once. After a failure the columns
        // already added stay, and the next call continues from the new count.
        const std::string sql =
            "ALTER TABLE " + tableName + " ADD COLUMN " + columnNames[i] + " " + columnTypes[i] + ";";
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            LOG_FAILURE("top-up", db, rc);
            return rc;
        }
    }
    return SQLITE_OK;
}

// Not a mere question: topUpColumns() also tries to add what is missing. True means that the
// counts differed, even if an ALTER then failed, while false also covers a refused schema and a
// failed probe.
bool sqliteDAO::isLackingForColumns(sqlite3* db) {
    if (!hasSafeSchema(true)) {
        return false;
    }
    bool lacking = false;
    topUpColumns(db, &lacking);
    return lacking;
}

// Can be called again on a table that already exists: its rows are kept and only the column count
// is brought up to the declaration.
int sqliteDAO::createTable() {
    if (!hasSafeSchema(true) || columnNames.empty()) {
        ENGINE_LOG_FAILURE();
        return SQLITE_ERROR;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        // After a failed open the handle may still be set, because SQLite usually returns one that
        // carries the error. It is used for the message first and then closed; closing null does
        // nothing.
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return rc;
    }
    ConnectionCloser closer(db);
    // A lookup that fails (a wrong key reads as "not a database") must not pass for a missing table.
    bool exists = false;
    rc = lookUpTable(db, &exists);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (exists) {
        bool lacking = false;
        return topUpColumns(db, &lacking);
    }
    // For the columns id and name this gives "CREATE TABLE t ( id INTEGER NOT NULL , name TEXT NOT
    // NULL );". Column 0 is written before the loop because it takes no comma, which is why an
    // empty column list was refused above.
    std::string sql = "CREATE TABLE " + tableName + " ( " + columnNames[0] + " " + columnTypes[0] + " ";
    for (size_t i = 1; i < columnNames.size(); ++i) {
        sql += ", " + columnNames[i] + " " + columnTypes[i] + " ";
    }
    sql += ");";
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("create", db, rc);
        return rc;
    }
    return SQLITE_OK;
}

// index counts from 0 in the declared columns. The column is added without checking whether the
// table already has it; in that case SQLite reports a duplicate column and its code is returned.
int sqliteDAO::alterTable(int index) {
    if (index < 0 || static_cast<size_t>(index) >= columnNames.size() || !hasSafeSchema(true)) {
        ENGINE_LOG_FAILURE();
        return SQLITE_ERROR;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return rc;
    }
    ConnectionCloser closer(db);
    bool exists = false;
    rc = lookUpTable(db, &exists);
    // With a missing table rc is still SQLITE_OK, so the caller gets 0 although no column was
    // added.
    if (rc != SQLITE_OK || !exists) {
        return rc;
    }
    const std::string sql =
        "ALTER TABLE " + tableName + " ADD COLUMN " + columnNames[index] + " " + columnTypes[index] + ";";
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("alter", db, rc);
    }
    return rc;
}

// Dropping a table that doesn't exist counts as success and returns 0. A refused name or a failed
// open returns 1, and later failures return their SQLite code.
int sqliteDAO::dropTable() {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "refused table name");
        return 1;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return 1;
    }
    ConnectionCloser closer(db);
    bool exists = false;
    rc = lookUpTable(db, &exists);
    if (rc != SQLITE_OK || !exists) {
        return rc;
    }
    const std::string sql = "DROP TABLE " + tableName + " ";
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("drop", db, rc);
    }
    return rc;
}

// Runs sql as it was handed in, so callers must have checked the names in it. Only the first
// statement of the text is compiled; anything after its semicolon is ignored.
int sqliteDAO::runStatement(const std::string& sql, const std::vector<std::string>& values) {
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return rc;
    }
    // Declared before the statement guard so that destruction runs the other way round: the
    // statement is finalized first and the connection is closed after it.
    ConnectionCloser closer(db);
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("prepare", db, rc);
        return rc;
    }
    rc = bindAll(stmt, values);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("bind", db, rc);
        return rc;
    }
    rc = sqlite3_step(stmt);
    // One step completes an UPDATE or DELETE. A statement that produces a row also counts as
    // successful, but its rows are dropped.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        LOG_FAILURE("step", db, rc);
        return rc;
    }
    return SQLITE_OK;
}

// Shared by INSERT and REPLACE. The columns "id,name" with two values become "INSERT INTO t
// (id,name) VALUES (?,?);". The verb goes into the SQL unchecked, so it must stay a literal from
// the calling method.
int sqliteDAO::writeOne(const char* verb, const std::string& columns, const std::vector<std::string>& values,
                        long long* rowId) {
    std::vector<std::string> names;
    if (!SqlGuard::isIdentifier(tableName) || !SqlGuard::isIdentifierList(columns, &names) ||
        names.size() != values.size()) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "refused %s into %s", verb, tableName.c_str());
        return SQLITE_MISUSE;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return rc;
    }
    ConnectionCloser closer(db);
    const std::string sql = std::string(verb) + " INTO " + tableName + " (" + join(names, ",") +
                            ") VALUES (" + placeholders(names.size()) + ");";
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc == SQLITE_OK) {
        rc = bindAll(stmt, values);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    if (rc != SQLITE_OK) {
        LOG_FAILURE(verb, db, rc);
        return rc;
    }
    // The last row id is kept per connection and this connection closes on return, so it has to be
    // read here. After a failure the caller's variable is left untouched.
    if (rowId) {
        *rowId = sqlite3_last_insert_rowid(db);
    }
    return SQLITE_OK;
}

int sqliteDAO::insertDataBySentence(const std::string& columns, const std::vector<std::string>& values,
                                    long long& rowId) {
    return writeOne("INSERT", columns, values, &rowId);
}

int sqliteDAO::insertDataBySentence(const std::string& columns, const std::vector<std::string>& values) {
    return writeOne("INSERT", columns, values, nullptr);
}

// REPLACE deletes a row that collides on a primary or unique key and inserts a new one. Columns
// not listed therefore fall back to their defaults and don't keep their old values.
int sqliteDAO::replaceBySentence(const std::string& columns, const std::vector<std::string>& values) {
    return writeOne("REPLACE", columns, values, nullptr);
}

// Both text arguments enter the SQL as they are and should carry data only as "?". The values for
// assignments come first, then those for condition: "name = ?, level = ?" with "id = ?" takes
// {"A", "3", "7"}, where "7" is the id. An empty condition updates every row.
int sqliteDAO::updateBySentence(const std::string& assignments, const std::string& condition,
                                const std::vector<std::string>& values) {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        return SQLITE_MISUSE;
    }
    std::string sql = "UPDATE " + tableName + " SET " + assignments;
    if (!condition.empty()) {
        sql += " WHERE " + condition;
    }
    return runStatement(sql, values);
}

// Unlike in updateBySentence(), the WHERE is always written. An empty condition makes the SQL
// invalid, so the call fails and deletes nothing; clearing the table is left to deleteAll().
int sqliteDAO::deleteBySentence(const std::string& condition, const std::vector<std::string>& values) {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        return SQLITE_MISUSE;
    }
    return runStatement("DELETE FROM " + tableName + " WHERE " + condition, values);
}

// Removes the rows but keeps the table and its columns, unlike dropTable().
int sqliteDAO::deleteAll() {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        return SQLITE_MISUSE;
    }
    return runStatement("DELETE FROM " + tableName, {});
}

// Success returns SQLITE_DONE, which isn't 0, so callers must compare with 1. On failure the
// transaction is rolled back and the statement finalized, and the caller must not touch it again.
int sqliteDAO::execSQL(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        return rc;
    }
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
    LOG_FAILURE("step", db, rc);
    return 1;
}

// A statement that has been stepped must be reset before it accepts new bindings. A failure here
// leaves the statement and the transaction to the caller, unlike in execSQL().
int sqliteDAO::execReset(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_reset(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("reset", db, rc);
        return 1;
    }
    return 0;
}

// Resetting keeps the old bindings. Clearing them sets every parameter to NULL, so a short row
// can't inherit values from the row before it.
int sqliteDAO::execClear(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("clear", db, rc);
        return 1;
    }
    return 0;
}

// A successful commit leaves the statement to the caller. A failed one rolls back and finalizes
// it, so the caller has to release its own guard.
int sqliteDAO::execCommit(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        return 0;
    }
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
    LOG_FAILURE("commit", db, rc);
    return 1;
}

// Imports all rows in one transaction: if any of them fails, for example on a duplicate primary
// key, none is kept. Types aren't checked because they never reach the SQL here and only choose
// how values are bound. An empty list commits nothing and returns 0.
int sqliteDAO::insertParseData(const std::vector<std::vector<std::string>>& rows) {
    if (!hasSafeSchema(false) || columnNames.empty()) {
        ENGINE_LOG_FAILURE();
        return 1;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return 1;
    }
    // An uncommitted transaction is discarded by this close.
    ConnectionCloser closer(db);
    rc = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("begin", db, rc);
        return 1;
    }
    const std::string sql = "INSERT INTO " + tableName + " (" + join(columnNames, ",") + ") VALUES (" +
                            placeholders(columnNames.size()) + ");";
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("prepare", db, rc);
        return 1;
    }

    const std::vector<Bind> binds = bindKinds(columnNames, columnTypes);
    for (const std::vector<std::string>& row : rows) {
        // With three columns, the row {"5", "a"} binds the first two and leaves the third NULL;
        // unlike the overload with a connection, this one accepts short rows.
        bindRow(stmt, binds, row);
        if (execSQL(db, stmt) == 1) {
            fin.release(); // execSQL finalized it
            return 1;
        }
        if (execReset(db, stmt) == 1 || execClear(db, stmt) == 1) {
            return 1;
        }
    }
    if (execCommit(db, stmt) == 1) {
        fin.release();
        return 1;
    }
    return 0;
}

// The drop belongs to the caller's transaction, so rolling that back brings the table and its rows
// back.
int sqliteDAO::dropTable(sqlite3* db) {
    if (db == nullptr || !SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "refused drop");
        return 1;
    }
    if (!existTable(db)) {
        return 0;
    }
    const std::string sql = "DROP TABLE " + tableName + " ";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("drop", db, rc);
    }
    return rc;
}

// After dropTable(db) in the same transaction the lookup already sees the table as gone, so it is
// created anew from the current declaration. Otherwise only the column count is topped up.
int sqliteDAO::createTable(sqlite3* db) {
    if (db == nullptr || !hasSafeSchema(true) || columnNames.empty()) {
        ENGINE_LOG_FAILURE();
        return SQLITE_ERROR;
    }
    if (existTable(db)) {
        bool lacking = false;
        return topUpColumns(db, &lacking);
    }
    std::string sql = "CREATE TABLE " + tableName + " ( " + columnNames[0] + " " + columnTypes[0] + " ";
    for (size_t i = 1; i < columnNames.size(); ++i) {
        sql += ", " + columnNames[i] + " " + columnTypes[i] + " ";
    }
    sql += ");";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("create", db, rc);
    }
    return rc;
}

// Issues no BEGIN, since SQLite doesn't nest transactions that way. On failure the rows inserted
// so far remain pending in the caller's transaction, and it is up to the caller to roll back.
int sqliteDAO::insertParseData(sqlite3* db, const std::vector<std::vector<std::string>>& rows) {
    if (db == nullptr || !hasSafeSchema(false) || columnNames.empty()) {
        ENGINE_LOG_FAILURE();
        return 1;
    }
    const std::string sql = "INSERT INTO " + tableName + " (" + join(columnNames, ",") + ") VALUES (" +
                            placeholders(columnNames.size()) + ");";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("prepare", db, rc);
        return 1;
    }
    const std::vector<Bind> binds = bindKinds(columnNames, columnTypes);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A short row would silently fill NULLs into the caller's transaction.
        if (rows[i].size() != binds.size()) {
            ENGINE_LOG_FAILURE();
            engine::Log::print(engine::LogPriority::Error, kTag,
                               "row %zu of %s has %zu values for %zu columns", i, tableName.c_str(),
                               rows[i].size(), binds.size());
            return 1;
        }
        bindRow(stmt, binds, rows[i]);
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            LOG_FAILURE("step", db, rc);
            return 1;
        }
        // Every row rebinds each typed column and never binds the others, so no binding needs clearing.
        if (execReset(db, stmt) == 1) {
            return 1;
        }
    }
    return 0;
}

// Entries are numbered from 1: a dataNum of "2" reads data1 and data2, and text that isn't a
// number gives 0 and reads nothing. Each entry is inserted over its own connection, so a failing
// one is logged and the others are still stored.
void sqliteDAO::insertFromPlist(std::string path) {
    // <plist><dict><key>dataNum</key><string>N</string><key>dict</key><dict>...</dict></dict></plist>
    const engine::Value top = engine::PropertyList::readFile(path);
    if (top.getType() != engine::Value::Type::Map) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "property list can't be read: %s", path.c_str());
        return;
    }
    const long count = std::strtol(top["dataNum"].asString().c_str(), nullptr, 10);
    const engine::Value& entries = top["dict"];
    for (long i = 1; i <= count; ++i) {
        const engine::ValueVector& array = entries["data" + std::to_string(i)].asValueVector();
        std::vector<std::string> values;
        for (size_t k = 0; k < array.size() && values.size() < columnNames.size(); ++k) {
            values.push_back(array[k].asString());
        }
        // Values map to the declared columns by position. An array of 2 for a table of 4 names
        // only the first two columns, and surplus values were already cut off by the loop above.
        std::vector<std::string> names(columnNames.begin(), columnNames.begin() + values.size());
        if (values.empty() || insertDataBySentence(join(names, ","), values) != SQLITE_OK) {
            ENGINE_LOG_FAILURE();
        }
    }
}

// Returns each row as a map from column name to text. firstOnly stops after one row and also keeps
// a failed open out of the log. If two result columns share a name, the later one overwrites the
// earlier.
sqliteDAO::RecordList sqliteDAO::readRows(const std::string& sql, const std::vector<std::string>& values,
                                          bool firstOnly) {
    RecordList rows;
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        if (!firstOnly) {
            LOG_FAILURE("open", db, rc);
        }
        sqlite3_close_v2(db);
        return rows;
    }
    ConnectionCloser closer(db);
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc == SQLITE_OK) {
        rc = bindAll(stmt, values);
    }
    if (rc != SQLITE_OK) {
        LOG_FAILURE("query", db, rc);
        return rows;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Record record;
        const int columns = sqlite3_column_count(stmt);
        for (int i = 0; i < columns; ++i) {
            // The text is fetched before its size because fetching it may convert the value, and
            // the size must be that of the converted text. A NULL becomes an empty string, so
            // callers can't tell the two apart.
            const unsigned char* text = sqlite3_column_text(stmt, i);
            const int size = sqlite3_column_bytes(stmt, i);
            record[sqlite3_column_name(stmt, i)] =
                text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                     : std::string();
        }
        rows.push_back(std::move(record));
        if (firstOnly) {
            return rows;
        }
    }
    // An error in the middle of reading is logged, but the rows collected before it are still
    // returned.
    if (rc != SQLITE_DONE) {
        LOG_FAILURE("read", db, rc);
    }
    return rows;
}

// Returns -1 when the database can't be opened and 0 for the other failures, which then look like
// an empty table. count() on a column skips NULL, so rows without a value in the first column
// aren't counted.
int sqliteDAO::countAlldata() {
    if (!SqlGuard::isIdentifier(tableName) || columnNames.empty() ||
        !SqlGuard::isIdentifier(columnNames[0])) {
        ENGINE_LOG_FAILURE();
        return 0;
    }
    sqlite3* db = nullptr;
    int rc = sqliteOpen(&db);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("open", db, rc);
        sqlite3_close_v2(db);
        return -1;
    }
    ConnectionCloser closer(db);
    const std::string sql = "select count(" + columnNames[0] + ") from " + tableName;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    StatementFinalizer fin(stmt);
    if (rc != SQLITE_OK) {
        LOG_FAILURE("count", db, rc);
        return 0;
    }
    return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
}

// The first declared column serves as the key, or "id" when no columns were declared. The id is an
// int, so its digits can go straight into the SQL. No match and a failed read both give an empty
// record.
sqliteDAO::Record sqliteDAO::getDataById(int id) {
    const std::string key = columnNames.empty() ? "id" : columnNames[0];
    if (!SqlGuard::isIdentifier(tableName) || !SqlGuard::isIdentifier(key)) {
        ENGINE_LOG_FAILURE();
        return Record();
    }
    RecordList rows =
        readRows("select * from " + tableName + " where " + key + " = " + std::to_string(id), {}, true);
    return rows.empty() ? Record() : std::move(rows.front());
}

// An empty string can mean no such row, no such column, NULL or a stored empty text. Each call
// opens the database and reads the whole row, so for several columns one getDataById() is cheaper.
std::string sqliteDAO::getOneDataById(int id, const std::string& column) {
    const Record row = getDataById(id);
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// There is no ORDER BY, so the order of the rows isn't guaranteed and callers that depend on it
// must sort.
sqliteDAO::RecordList sqliteDAO::getAllData() {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        return RecordList();
    }
    return readRows("select * from " + tableName, {}, false);
}

// Runs the caller's SQL unchanged and ignores tableName. No values are passed, so a "?" in the
// text makes bindAll() fail and the result is empty.
sqliteDAO::RecordList sqliteDAO::getData(const std::string& sql) {
    return readRows(sql, {}, false);
}

sqliteDAO::RecordList sqliteDAO::getDataBySentence(const std::string& condition, int limit,
                                                   const std::vector<std::string>& values) {
    if (!SqlGuard::isIdentifier(tableName)) {
        ENGINE_LOG_FAILURE();
        return RecordList();
    }
    std::string sql = "select * from " + tableName + " where " + condition;
    // A limit of 0 or less means no limit. It is added after the condition, so the condition may
    // end in an ordering: "charaId = ? order by id" with 5 ends in "order by id limit 5".
    if (limit > 0) {
        sql += " limit " + std::to_string(limit);
    }
    return readRows(sql, values, false);
}

// Joins the pairs with AND. The map iterates in key order, so {type: "N", charaId: "3"} becomes
// "charaId = ? AND type = ?" with the values "3", "N". An empty map is refused because it would
// leave nothing after WHERE.
sqliteDAO::RecordList sqliteDAO::getDataByCondition(const std::map<std::string, std::string>& equals) {
    if (equals.empty()) {
        ENGINE_LOG_FAILURE();
        return RecordList();
    }
    std::string condition;
    std::vector<std::string> values;
    for (const auto& [column, value] : equals) {
        if (!SqlGuard::isIdentifier(column)) {
            ENGINE_LOG_FAILURE();
            return RecordList();
        }
        condition += (condition.empty() ? "" : " AND ") + column + " = ?";
        values.push_back(value);
    }
    return getDataBySentence(condition, 0, values);
}

void sqliteDAO::dumpRecord(const Record& record) {
    for (const auto& entry : record) {
        (void)entry;
    }
}

void sqliteDAO::dumpTable(const RecordList& records) {
    for (const Record& record : records) {
        dumpRecord(record);
    }
}
