/*
 * Selects group talks by chat group and stage. The public readers build an SQL condition as text
 * and pass it to readTalks, which queries the table and converts the rows. No list is kept, so
 * callers own what they get.
 */
#include "DataModel/DAO/ChatGroupTalkDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <boost/format.hpp>
#include <string>

ChatGroupTalkDAO* ChatGroupTalkDAO::m_mySingleton = nullptr;

ChatGroupTalkDAO::ChatGroupTalkDAO() {
    m_dao.initParam("chatGroupTalk", {{"chatGroupTalkId"}});
}

ChatGroupTalkDAO* ChatGroupTalkDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatGroupTalkDAO();
    }
    return m_mySingleton;
}

void ChatGroupTalkDAO::covertToEntity(const sqliteDAO::Record& row, ChatGroupTalkEntity& out) {
    RecordField::readUnlock(row, out);
    out.chatGroupTalkId = RecordField::toInt32(row, "chatGroupTalkId");
    out.chatGroupId = RecordField::toInt32(row, "chatGroupId");
    out.stageId = RecordField::toInt32(row, "stageId");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.rarity = RecordField::toFloat(row, "rarity");
}

std::vector<ChatGroupTalkEntity> ChatGroupTalkDAO::readTalks(const std::string& condition) {
    std::vector<ChatGroupTalkEntity> list;
    // An empty condition means the whole table, so a caller that wants a selection must pass some
    // text.
    const sqliteDAO::RecordList rows =
        condition.empty() ? m_dao.getAllData() : m_dao.getDataBySentence(condition, 0, {});
    for (const sqliteDAO::Record& row : rows) {
        ChatGroupTalkEntity entity;
        covertToEntity(row, entity);
        list.push_back(entity);
    }
    return list;
}

std::vector<ChatGroupTalkEntity> ChatGroupTalkDAO::getAllEntityDataList() {
    std::vector<ChatGroupTalkEntity> list = readTalks("");
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}

std::vector<int> ChatGroupTalkDAO::getPatternIds(int chatGroupId, const std::vector<int>& excludedStageIds) {
    // The group must match exactly here: rows for group 99 are not added. Group 3 without stages 5
    // and 7 gives "chatGroupId = 3 AND stageId != 5 AND stageId != 7", which still lets stage-99
    // rows of group 3 through.
    std::string condition = "chatGroupId = " + std::to_string(chatGroupId);
    for (int stageId : excludedStageIds) {
        condition += " AND stageId != " + std::to_string(stageId);
    }
    std::vector<int> ids;
    for (const ChatGroupTalkEntity& entity : readTalks(condition)) {
        ids.push_back(entity.chatGroupTalkId);
    }
    return ids;
}

std::vector<ChatGroupTalkEntity> ChatGroupTalkDAO::getEntityDataById(int chatGroupId, int stageId) {
    // The four pairs cover each side being exact or 99. For group 3 and stage 5 they are, as group
    // and stage, 3/5, 3/99, 99/5 and 99/99.
    const std::string condition =
        (boost::format("(stageId = %1% AND chatGroupId = %2%) OR (stageId = %3% AND chatGroupId = %2%) OR "
                       "(stageId = %1% AND chatGroupId = %3%) OR (stageId = %3% AND chatGroupId = %3%)") %
         stageId % chatGroupId % "99")
            .str();
    std::vector<ChatGroupTalkEntity> list = readTalks(condition);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}

std::vector<ChatGroupTalkEntity> ChatGroupTalkDAO::getEntityDataById(int chatGroupId,
                                                                     const std::vector<int>& stageIds) {
    std::string condition;
    for (int stageId : stageIds) {
        if (stageId <= 0) {
            continue;
        }
        // Each stage adds its exact group and group 99, and the text ends in OR, so something must
        // follow it. Group 3 with stages 5 and 0 adds only the pairs 3/5 and 99/5.
        condition +=
            (boost::format("(stageId = %2% AND chatGroupId = %1%) OR (stageId = %2% AND chatGroupId = "
                           "%3%) OR ") %
             chatGroupId % stageId % "99")
                .str();
    }
    // Closes the trailing OR with the stage-99 pairs. They are added once, outside the loop, and
    // when no stage id was usable they form the whole condition. Here %2% is 99, not a stage id as
    // in the loop.
    condition +=
        (boost::format("(stageId = %2% AND chatGroupId = %1%) OR (stageId = %2% AND chatGroupId = %2%)") %
         chatGroupId % "99")
            .str();
    std::vector<ChatGroupTalkEntity> list = readTalks(condition);
    if (list.empty()) {
        ENGINE_LOG_FAILURE();
    }
    return list;
}
