#pragma once

#include "DataModel/DAO/ConvertRows.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <functional>
#include <vector>

// The converted rows of a master table, read on first use and again only when a reload is asked for.
// The reader logs an empty table itself, so that the failure line names the reader and its method.
template <typename Entity> class KeptList {
public:
    using Convert = std::function<void(const sqliteDAO::Record&, Entity&)>;

    template <typename Reader>
    KeptList(sqliteDAO& dao, Reader* reader, void (Reader::*convert)(const sqliteDAO::Record&, Entity&))
        : m_dao(dao), m_convert([reader, convert](const sqliteDAO::Record& row, Entity& out) {
              (reader->*convert)(row, out);
          }) {}

    // Reads every row when nothing is kept yet or reload is set; true when this call read the table.
    bool refresh(bool reload) {
        if (m_loaded && !reload) {
            return false;
        }
        m_loaded = true;
        convertRows(m_dao, m_list, m_convert);
        return true;
    }
    // True when this call read the table and it had no row: the case a reader logs.
    bool refreshFindsEmpty(bool reload) { return refresh(reload) && m_list.empty(); }

    const std::vector<Entity>& list() const { return m_list; }
    // For a reader that orders or completes the rows right after a read.
    std::vector<Entity>& list() { return m_list; }

private:
    sqliteDAO& m_dao;
    Convert m_convert;
    std::vector<Entity> m_list;
    bool m_loaded = false;
};
