/*
 * Fetches the rows that share one routeGId and hands them over as entities; nothing is cached, so
 * each call queries the table that the subclass set up in m_dao.
 */
#include "DataModel/DAO/ChatTalkDetailBaseDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <string>

void ChatTalkDetailBaseDAO::covertToEntity(const sqliteDAO::Record& row, ChatTalkDetailEntity& out) {
    out.chatTalkDetailId = RecordField::toInt32(row, "chatTalkDetailId");
    out.routeGId = RecordField::toInt32(row, "routeGId");
    out.routeId = RecordField::toInt32(row, "routeId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.word = RecordField::text(row, "word");
    out.hisStampId = RecordField::toInt32(row, "hisStampId");
    out.myStampIds = RecordField::text(row, "myStampIds");
    out.wait = RecordField::toLong(row, "wait");
    out.result_a = RecordField::toInt32(row, "result_a");
    out.result_b = RecordField::toInt32(row, "result_b");
    out.result_c = RecordField::toInt32(row, "result_c");
    out.choice_a = RecordField::text(row, "choice_a");
    out.choice_b = RecordField::text(row, "choice_b");
    out.choice_c = RecordField::text(row, "choice_c");
}

// out is not cleared first: a vector already holding 3 lines ends with 5 when two rows match, so
// pass an empty one to get a single group.
void ChatTalkDetailBaseDAO::getTalkDetailDataList(int routeGId, std::vector<ChatTalkDetailEntity>& out) {
    const sqliteDAO::RecordList rows =
        m_dao.getDataBySentence("routeGId = " + std::to_string(routeGId), 0, {});
    // No row is treated as a failure: it is logged, and out keeps what it had.
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    for (const sqliteDAO::Record& row : rows) {
        ChatTalkDetailEntity entity;
        covertToEntity(row, entity);
        out.push_back(entity);
    }
}
