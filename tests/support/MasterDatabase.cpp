/*
 * Writes master tables through sqliteDAO, the game's own table class, rather than with
 * hand-written SQL. Both public writers end in write(), which splits the column pairs into the
 * parallel name and type lists that the DAO takes.
 */
#include "support/MasterDatabase.h"

#include "DataModel/DAO/sqliteDAO.h"

bool MasterDatabase::write(const std::string& table, const Columns& columns,
                           const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (const auto& [name, type] : columns) {
        names.push_back(name);
        types.push_back(type);
    }
    sqliteDAO dao;
    dao.initParam(table, {names, types});
    // The steps run left to right and stop at the first non-zero result, so a failed create never
    // reaches the insert.
    return dao.dropTable() == 0 && dao.createTable() == 0 && dao.insertParseData(rows) == 0;
}

bool MasterDatabase::writeUnlockMaterial(const std::vector<std::vector<std::string>>& rows) {
    return write("unlockMaterial",
                 {{"id", kKey},
                  {"charaId", kInt},
                  {"storyId", kInt},
                  {"image_real", kText},
                  {"realAlbumOrder", kInt},
                  {"image_still", kText},
                  {"stillAlbumOrder", kInt}},
                 rows);
}
