/*
 * Reads the promotion entries into one list kept by the shared instance. There is no lookup by id:
 * callers get the whole list by reference and choose from it.
 */
#include "DataModel/DAO/ChatPRDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatPRDAO* ChatPRDAO::m_mySingleton = nullptr;

ChatPRDAO::ChatPRDAO() : m_list(m_dao, this, &ChatPRDAO::covertToEntity) {
    m_dao.initParam("chatPR", {{"chatPRId"}});
}

ChatPRDAO* ChatPRDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatPRDAO();
    }
    return m_mySingleton;
}

void ChatPRDAO::covertToEntity(const sqliteDAO::Record& row, ChatPREntity& out) {
    out.chatPRId = RecordField::toInt32(row, "chatPRId");
    out.chatName = RecordField::text(row, "chatName");
    out.talk_msg = RecordField::text(row, "talk_msg");
    out.friend_msg = RecordField::text(row, "friend_msg");
    out.image_chat_thumbnail = RecordField::text(row, "image_chat_thumbnail");
    // Both platforms' links are carried in each record, so the choice between them is left to the
    // user of the entity.
    out.url_ios = RecordField::text(row, "url_ios");
    out.url_android = RecordField::text(row, "url_android");
}

const std::vector<ChatPREntity>& ChatPRDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return m_list.list();
}
