#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <map>
#include <string>
#include <vector>

class sqliteBatch;

template <typename Handle> class DataCenter;

// Rebuilds master tables through their generic handles from the text lists of ParseCenter.
template <> class DataCenter<sqliteDAO*> {
public:
    typedef std::map<std::string, std::vector<std::vector<std::string>>> DataMap;

    // Replaces one table (its columns, types and rows) in a transaction of its own. False (logged)
    // leaves the table as it was.
    static bool dataRegister(sqliteDAO* handle, std::string table, const DataMap& data);
    // The same steps on the batch's connection; the caller commits or rolls back.
    static bool dataRegister(sqliteDAO* handle, std::string table, const DataMap& data, sqliteBatch& batch);
    // Every named table in one transaction: all are replaced or none is.
    static bool dataRegisterAll(const std::map<std::string, sqliteDAO::kTable>& tables, const DataMap& data);
};
