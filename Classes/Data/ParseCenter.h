#pragma once

#include "Data/kMasterType.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <map>
#include <picojson.h>
#include <string>
#include <vector>

// Reads one master archive's JSON into text lists per table of the archive's kind: for a table t the
// entry t + "Structure" holds the column names and the column types, t + "Detail" one list per row.
class ParseCenter {
public:
    typedef std::vector<std::vector<std::string>> TextTable;
    typedef std::map<std::string, TextTable> DataMap;
    typedef std::map<std::string, sqliteDAO::kTable> TableMap;

    // Any kind outside 0 to 6 gets an empty table map and so imports nothing.
    explicit ParseCenter(kMasterType kind);

    // Parses exactly length bytes. The document is taken whole or not at all: a syntax error, a table of
    // the kind missing from "gameMaster", or a structure or row that lacks "num" or a "key_i" or holds a
    // value of the wrong type leaves the data map empty, logs and returns false.
    bool dataParse(const char* text, int length);

    // The texts under "key_0" to "key_<num - 1>"; empty (logged) when "num" or a key is missing or of the
    // wrong type.
    std::vector<std::string> parseStructureData(const picojson::object& element);
    // One text per column of structure[0]: a string as it is, a number as "%f" text; empty (logged) when
    // a key is missing or holds anything else.
    std::vector<std::string> parseInsertData(const TextTable& structure, const picojson::object& row);
    void debug(...) {}

    const TableMap& getTableMap() const { return tableMap; }
    const DataMap& getDataMap() const { return dataMap; }

    // The most columns a table may declare (SQLite's own limit).
    static constexpr double kMaxColumns = 2000;

private:
    TableMap tableMap;
    DataMap dataMap;
};
