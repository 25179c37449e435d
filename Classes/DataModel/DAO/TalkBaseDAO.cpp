/*
 * Builds SQL conditions that pick talks by character and stage, and turns the matching rows into
 * TalkEntity lists. The public queries differ in the condition they build; readTalks runs it and
 * converts the rows one by one. The derived class must have set the table on m_dao before a query
 * runs. Lists are returned by value, so the caller owns them.
 */
#include "DataModel/DAO/TalkBaseDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <boost/format.hpp>

void TalkBaseDAO::covertToEntity(const sqliteDAO::Record& row, TalkEntity& out) {
    RecordField::readUnlock(row, out);
    out.talkId = RecordField::toInt32(row, "talkId");
    out.stageId = RecordField::toInt32(row, "stageId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.rarity = RecordField::toFloat(row, "rarity");
    out.type = RecordField::text(row, "type");
}

std::vector<TalkEntity> TalkBaseDAO::readTalks(const std::string& condition) {
    std::vector<TalkEntity> list;
    // An empty condition selects the whole table, so a caller that builds its condition piece by
    // piece must not end up with an empty string by accident.
    const sqliteDAO::RecordList rows =
        condition.empty() ? m_dao.getAllData() : m_dao.getDataBySentence(condition, 0, {});
    for (const sqliteDAO::Record& row : rows) {
        TalkEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}

std::vector<TalkEntity> TalkBaseDAO::getAllEntityDataList() {
    std::vector<TalkEntity> list = readTalks("");
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}

// For charaId 3 and stageId 5 the four pairs (stage, character) are (5, 3), (99, 3), (5, 99) and
// (99, 99): each side is either the asked value or the wildcard.
std::vector<TalkEntity> TalkBaseDAO::getEntityDataById(int charaId, int stageId) {
    const std::string condition =
        (boost::format("(stageId = %1% AND charaId = %2%) OR (stageId = %3% AND charaId = "
                       "%2%) OR (stageId = %1% AND charaId = %3%) OR (stageId = %3% AND "
                       "charaId = %3%)") %
         stageId % charaId % "99")
            .str();
    std::vector<TalkEntity> list = readTalks(condition);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}

std::vector<TalkEntity> TalkBaseDAO::getEntityDataById(int charaId, std::vector<int> stageIds) {
    std::string condition;
    for (int stageId : stageIds) {
        if (stageId <= 0) {
            continue;
        }
        // Each piece ends in " OR " and relies on the tail after the loop to complete it. The
        // wildcard is %3% here but %2% in the tail.
        condition +=
            (boost::format("(stageId = %2% AND charaId = %1%) OR (stageId = %2% AND charaId = %3%) OR ") %
             charaId % stageId % "99")
                .str();
    }
    // The tail is added even when no stage id was usable, so the condition is never empty. For
    // charaId 3 and stageIds {0, 4} the pairs are (4, 3), (4, 99), (99, 3) and (99, 99).
    condition += (boost::format("(stageId = %2% AND charaId = %1%) OR (stageId = %2% AND charaId = %2%)") %
                  charaId % "99")
                     .str();
    std::vector<TalkEntity> list = readTalks(condition);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}

// The character must match exactly, so rows with charaId 99 are not included unless 99 is passed.
// Stage-99 rows stay in unless 99 is among the excluded ids. An empty result is not logged here.
std::vector<TalkEntity> TalkBaseDAO::getAllEntityDataListByCharaId(int charaId,
                                                                   const std::vector<int>& excludedStageIds) {
    std::string condition = "charaId = " + std::to_string(charaId);
    for (int stageId : excludedStageIds) {
        condition += " AND stageId != " + std::to_string(stageId);
    }
    return readTalks(condition);
}
