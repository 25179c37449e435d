/*
 * Builds word tables through sqliteDAO. One function creates and fills a table through a handle of
 * its own; the other gives the shared registry handles their table names and an empty column list,
 * and creates nothing.
 */
#include "support/WordTables.h"

#include "DataModel/DAO/sqliteDAO.h"

#include <boost/algorithm/string/join.hpp>

namespace WordTables {

void fill(const std::string& table, const std::vector<std::string>& columns,
          const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> types(columns.size(), "TEXT NOT NULL");
    // Written without a check, so columns must hold at least one name. The first value of a row is
    // its integer key.
    types[0] = "INTEGER PRIMARY KEY NOT NULL";
    sqliteDAO dao;
    dao.initParam(table, {columns, types});
    dao.createTable();
    dao.insertParseData(rows);
}

void nameHandles() {
    const std::pair<sqliteDAO::kTable, const char*> names[] = {
        {sqliteDAO::kTableWordMessage, "word_message"},
        {sqliteDAO::kTableWordItem, "word_item"},
        {sqliteDAO::kTableWordChara, "word_chara"},
        {sqliteDAO::kTableWordCharaTapMsg, "word_chara_tap_msg"},
        {sqliteDAO::kTableWordCharaStrokeMsg, "word_chara_stroke_msg"},
        {sqliteDAO::kTableWordCharaCareMsg, "word_chara_care_msg"},
        {sqliteDAO::kTableWordCharaChatIgnoreMsg, "word_chara_chat_ignore_msg"},
        {sqliteDAO::kTableWordBlockedUserName, "word_blockedUserName"},
    };
    for (const auto& [id, name] : names) {
        sqliteDAO::getInstance(id)->initParam(name, {});
    }
}

} // namespace WordTables
