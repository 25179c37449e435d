/*
 * Reads the long-talk timings into a list kept by the shared instance and finds the one for a
 * character and stage group. The lookup searches that list in memory, after a refresh if the
 * caller asks for one.
 */
#include "DataModel/DAO/ChatLongDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatLongDAO* ChatLongDAO::m_mySingleton = nullptr;

// The list is given the conversion method along with m_dao, which is declared first and so already
// constructed.
ChatLongDAO::ChatLongDAO() : m_list(m_dao, this, &ChatLongDAO::covertToEntity) {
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
    // An empty table is only logged; the caller still gets a valid, empty list.
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return m_list.list();
}

void ChatLongDAO::getEntityDataById(int charaId, StageGroup group, ChatLongEntity& out, bool reload) {
    copyFirstMatch(getAllEntityDataList(reload), out, [&](const ChatLongEntity& entity) {
        // Both parts must match. The entity holds the group as a plain number, hence the cast of
        // the enum.
        return entity.charaId == charaId && entity.stageGroup == static_cast<int>(group);
    });
}
