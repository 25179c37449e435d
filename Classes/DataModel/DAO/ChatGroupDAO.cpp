#include "DataModel/DAO/ChatGroupDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatGroupDAO* ChatGroupDAO::m_mySingleton = nullptr;

ChatGroupDAO::ChatGroupDAO() {
    m_dao.initParam("chatGroup", {{"chatGroupId"}});
}

ChatGroupDAO* ChatGroupDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatGroupDAO();
    }
    return m_mySingleton;
}

void ChatGroupDAO::covertToEntity(const sqliteDAO::Record& row, ChatGroupEntity& out) {
    RecordField::readUnlock(row, out);
    out.chatGroupId = RecordField::toInt32(row, "chatGroupId");
    out.name = RecordField::text(row, "name");
    out.member = RecordField::text(row, "member");
    out.thumbnail = RecordField::text(row, "thumbnail");
}

const std::vector<ChatGroupEntity>& ChatGroupDAO::getAllEntityDataList(bool reload) {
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
        ChatGroupEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return m_list;
}

void ChatGroupDAO::getEntityDataById(int chatGroupId, ChatGroupEntity& out, bool reload) {
    for (const ChatGroupEntity& entity : getAllEntityDataList(reload)) {
        if (entity.chatGroupId == chatGroupId) {
            out = entity;
            return;
        }
    }
}
