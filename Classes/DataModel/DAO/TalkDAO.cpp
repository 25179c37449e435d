/*
 * Sets up the shared talk queries for "talk" and adds two menu lists that run their own SQL and
 * return plain pairs instead of entities.
 */
#include "DataModel/DAO/TalkDAO.h"

#include "DataModel/DAO/RecordField.h"

TalkDAO* TalkDAO::m_mySingleton = nullptr;

TalkDAO::TalkDAO() {
    m_dao.initParam("talk", {{"talkId"}});
}

TalkDAO* TalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new TalkDAO();
    }
    return m_mySingleton;
}

std::vector<std::pair<int, int>> TalkDAO::getTalkDebugMenuList() {
    std::vector<std::pair<int, int>> pairs;
    for (const sqliteDAO::Record& row :
         m_dao.getData("SELECT distinct stageId, charaId FROM " + m_dao.getTableName())) {
        pairs.emplace_back(RecordField::toInt32(row, "stageId"), RecordField::toInt32(row, "charaId"));
    }
    return pairs;
}

// The inner join leaves out route groups that have no matching line in talk_detail. GROUP BY folds
// the rest to one entry per routeGId, even when several talks use the group. Stage and character
// are compared exactly, so wildcard rows appear only when 99 is passed.
std::vector<std::pair<int, std::string>> TalkDAO::getTalkDetailDebugMenuList(int charaId, int stageId) {
    // gender 5 marks the quiz question line of a route group.
    const std::string sql =
        "SELECT t.routeGId AS routeGId, d.word AS word FROM " + m_dao.getTableName() +
        " AS t INNER JOIN talk_detail AS d ON t.routeGId = d.routeGId WHERE t.charaId = " +
        std::to_string(charaId) + " AND t.stageId = " + std::to_string(stageId) +
        " AND d.gender = 5 GROUP BY t.routeGId ORDER BY t.routeGId";
    std::vector<std::pair<int, std::string>> pairs;
    // The columns are read by the aliases given in the SELECT, so the names here and there must
    // change together.
    for (const sqliteDAO::Record& row : m_dao.getData(sql)) {
        pairs.emplace_back(RecordField::toInt32(row, "routeGId"), RecordField::text(row, "word"));
    }
    return pairs;
}
