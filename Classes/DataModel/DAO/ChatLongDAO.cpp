#include "DataModel/DAO/ChatLongDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatLongDAO* ChatLongDAO::m_mySingleton = nullptr;

ChatLongDAO::ChatLongDAO() {
    m_dao.initParam("chatLong", {{"chatLongId"}});
}

ChatLongDAO* ChatLongDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatLongDAO();
    }
    return m_mySingleton;
}

void ChatLongDAO::covertToEntity(const sqliteDAO::Record& row, ChatLongEntity& out) {
    out.chatLongId = RecordField::toInt32(row, "chatLongId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.stageGroup = RecordField::toInt32(row, "stageGroup");
    out.loveChanceGetPt = RecordField::toInt64(row, "loveChanceGetPt");
    out.waitToRead_sec = RecordField::toLong(row, "waitToRead_sec");
    out.waitToIgnoreMsg_min = RecordField::toLong(row, "waitToIgnoreMsg_min");
    out.disableChatTime_sec = RecordField::toLong(row, "disableChatTime_sec");
    out.maxWaitChatTime_sec = RecordField::toLong(row, "maxWaitChatTime_sec");
}

const std::vector<ChatLongEntity>& ChatLongDAO::getAllEntityDataList(bool reload) {
    if (m_loaded && !reload) {
        return m_list;
    }
    m_list.clear();
    m_loaded = true;
    const sqliteDAO::RecordList rows = m_dao.getAllData();
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
    }
    for (const sqliteDAO::Record& row : rows) {
        ChatLongEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return m_list;
}

void ChatLongDAO::getEntityDataById(int charaId, StageGroup group, ChatLongEntity& out, bool reload) {
    for (const ChatLongEntity& entity : getAllEntityDataList(reload)) {
        if (entity.charaId == charaId && entity.stageGroup == static_cast<int>(group)) {
            out = entity;
            return;
        }
    }
}
