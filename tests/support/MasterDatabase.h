#pragma once

#include "support/TestDatabase.h"

#include <string>
#include <utility>
#include <vector>

// The test database with helpers that write small master tables the way the import does (drop, create,
// one bulk fill). Construct it before the first reader.
class MasterDatabase : public TestDatabase {
public:
    static constexpr const char* kKey = "INTEGER PRIMARY KEY NOT NULL";
    static constexpr const char* kInt = "INTEGER NOT NULL";
    static constexpr const char* kText = "TEXT NOT NULL";
    static constexpr const char* kReal = "REAL NOT NULL";

    typedef std::vector<std::pair<std::string, std::string>> Columns; // name, SQL type

    // Drops and creates the table, then fills it with rows (value texts in column order). False on failure.
    bool write(const std::string& table, const Columns& columns,
               const std::vector<std::vector<std::string>>& rows);
    // An empty table with these columns.
    bool writeEmpty(const std::string& table, const Columns& columns) { return write(table, columns, {}); }
    // "unlockMaterial" with every column its reader reads: id, charaId, storyId, image_real,
    // realAlbumOrder, image_still, stillAlbumOrder.
    bool writeUnlockMaterial(const std::vector<std::vector<std::string>>& rows);
};
