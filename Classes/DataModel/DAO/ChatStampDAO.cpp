/*
 * Turns the stamp table into entities held in memory and answers lookups from that copy. The first
 * request reads every row through m_list; later ones reuse the result unless reload is true.
 * Lookups by id scan this list, and the image lookup builds on them.
 */
#include "DataModel/DAO/ChatStampDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatStampDAO* ChatStampDAO::m_mySingleton = nullptr;

// m_list only stores a reference to m_dao and the converter here, so setting the table name
// afterwards in the body is early enough.
ChatStampDAO::ChatStampDAO() : m_list(m_dao, this, &ChatStampDAO::covertToEntity) {
    m_dao.initParam("chatStamp", {{"chatStampId"}});
}

ChatStampDAO* ChatStampDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatStampDAO();
    }
    return m_mySingleton;
}

void ChatStampDAO::covertToEntity(const sqliteDAO::Record& row, ChatStampEntity& out) {
    out.chatStampId = RecordField::toInt32(row, "chatStampId");
    out.image = RecordField::text(row, "image");
}

const std::vector<ChatStampEntity>& ChatStampDAO::getAllEntityDataList(bool reload) {
    // An empty table counts as loaded, so it is logged once and not read again until a reload.
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return m_list.list();
}

void ChatStampDAO::getEntityDataById(int chatStampId, ChatStampEntity& out, bool reload) {
    copyFirstMatch(getAllEntityDataList(reload), out,
                   [&](const ChatStampEntity& entity) { return entity.chatStampId == chatStampId; });
}

const std::string& ChatStampDAO::getStampImagePath(int chatStampId) {
    ChatStampEntity stamp;
    getEntityDataById(chatStampId, stamp, false);
    // A default record says -1 and a real row may carry 0; neither names a stamp.
    m_stampImagePath = stamp.chatStampId > 0 ? stamp.image : std::string();
    return m_stampImagePath;
}
