/*
 * Reads the chat groups into a list kept by the shared instance and finds single groups in it. The
 * lookup by id goes through the list getter, so its reload flag renews the list for everyone.
 */
#include "DataModel/DAO/ChatGroupDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatGroupDAO* ChatGroupDAO::m_mySingleton = nullptr;

ChatGroupDAO::ChatGroupDAO() : m_list(m_dao, this, &ChatGroupDAO::covertToEntity) {
    m_dao.initParam("chatGroup", {{"chatGroupId"}});
}

ChatGroupDAO* ChatGroupDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatGroupDAO();
    }
    return m_mySingleton;
}

void ChatGroupDAO::covertToEntity(const sqliteDAO::Record& row, ChatGroupEntity& out) {
    // Fills the columns held in the CommonUnlockEntity base; the lines below add the group's own.
    RecordField::readUnlock(row, out);
    out.chatGroupId = RecordField::toInt32(row, "chatGroupId");
    out.name = RecordField::text(row, "name");
    out.member = RecordField::text(row, "member");
    out.thumbnail = RecordField::text(row, "thumbnail");
}

const std::vector<ChatGroupEntity>& ChatGroupDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    // The caller gets the kept list itself, so its contents can change at a later reload.
    return m_list.list();
}

void ChatGroupDAO::getEntityDataById(int chatGroupId, ChatGroupEntity& out, bool reload) {
    copyFirstMatch(getAllEntityDataList(reload), out,
                   [&](const ChatGroupEntity& entity) { return entity.chatGroupId == chatGroupId; });
}
