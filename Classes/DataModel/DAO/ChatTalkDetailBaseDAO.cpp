#include "DataModel/DAO/ChatTalkDetailBaseDAO.h"

#include "DataModel/DAO/RecordValue.h"
#include "engine/Log.h"

#include <string>

void ChatTalkDetailBaseDAO::covertToEntity(const sqliteDAO::Record& row, ChatTalkDetailEntity& out) {
    out.chatTalkDetailId = RecordValue::toInt32(row, "chatTalkDetailId");
    out.routeGId = RecordValue::toInt32(row, "routeGId");
    out.routeId = RecordValue::toInt32(row, "routeId");
    out.charaId = RecordValue::toInt32(row, "charaId");
    out.word = RecordValue::text(row, "word");
    out.hisStampId = RecordValue::toInt32(row, "hisStampId");
    out.myStampIds = RecordValue::text(row, "myStampIds");
    out.wait = RecordValue::toLong(row, "wait");
    out.result_a = RecordValue::toInt32(row, "result_a");
    out.result_b = RecordValue::toInt32(row, "result_b");
    out.result_c = RecordValue::toInt32(row, "result_c");
    out.choice_a = RecordValue::text(row, "choice_a");
    out.choice_b = RecordValue::text(row, "choice_b");
    out.choice_c = RecordValue::text(row, "choice_c");
}

void ChatTalkDetailBaseDAO::getTalkDetailDataList(int routeGId, std::vector<ChatTalkDetailEntity>& out) {
    const sqliteDAO::RecordList rows =
        m_dao.getDataBySentence("routeGId = " + std::to_string(routeGId), 0, {});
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
