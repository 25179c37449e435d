#pragma once

#include <string>

struct sqlite3;

// One keyed connection holding one write transaction, for changes that must land together or not at all
// (a master archive replaces every table of its kind). Whatever isn't committed is rolled back when the
// batch ends.
class sqliteBatch {
public:
    explicit sqliteBatch(const std::string& dbPath);
    ~sqliteBatch();
    sqliteBatch(const sqliteBatch&) = delete;
    sqliteBatch& operator=(const sqliteBatch&) = delete;

    // Opens the database, applies the key and takes the write lock; 0 or the failing SQLite code.
    int begin();
    // The open connection inside the transaction, null before a successful begin() and after the end.
    sqlite3* connection() const { return db_; }
    // 0, or the failing code (then everything is rolled back).
    int commit();
    void rollback();

private:
    void close();

    std::string dbPath_;
    sqlite3* db_ = nullptr;
};
