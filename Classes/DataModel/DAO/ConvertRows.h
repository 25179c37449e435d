#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Replaces out with one entity per row of the reader's table, each filled by convert(row, entity) from a
// default entity. False when the table gave no row, for the reader to log: its own failure line names it.
template <typename Entity, typename Convert>
bool convertRows(sqliteDAO& dao, std::vector<Entity>& out, const Convert& convert) {
    out.clear();
    const sqliteDAO::RecordList rows = dao.getAllData();
    for (const sqliteDAO::Record& row : rows) {
        Entity entity;
        convert(row, entity);
        out.push_back(entity);
    }
    return !rows.empty();
}
