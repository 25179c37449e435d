/*
 * Holds the converted post table in memory and serves the full list and id lookups from it. A read
 * happens on the first request or when reload is true, and m_list then calls covertToEntity() per
 * row. The unlock fields are filled but not checked, so callers also receive posts whose
 * conditions do not hold.
 */
#include "DataModel/DAO/ChatTimeLineDAO.h"

#include "DataModel/DAO/CopyFirstMatch.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatTimeLineDAO* ChatTimeLineDAO::m_mySingleton = nullptr;

ChatTimeLineDAO::ChatTimeLineDAO() : m_list(m_dao, this, &ChatTimeLineDAO::covertToEntity) {
    m_dao.initParam("chatTimeLine", {{"chatTimeLineId"}});
}

ChatTimeLineDAO* ChatTimeLineDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatTimeLineDAO();
    }
    return m_mySingleton;
}

void ChatTimeLineDAO::covertToEntity(const sqliteDAO::Record& row, ChatTimeLineEntity& out) {
    RecordField::readUnlock(row, out);
    out.chatTimeLineId = RecordField::toInt32(row, "chatTimeLineId");
    out.charaId = RecordField::toInt32(row, "charaId");
    out.image = RecordField::text(row, "image");
    out.msg = RecordField::text(row, "msg");
    out.rarity = RecordField::toFloat(row, "rarity");
}

const std::vector<ChatTimeLineEntity>& ChatTimeLineDAO::getAllEntityDataList(bool reload) {
    if (m_list.refreshFindsEmpty(reload)) {
        ENGINE_LOG_FAILURE();
    }
    return m_list.list();
}

// reload rereads the whole table, not just this post, which ends references to elements taken
// earlier.
void ChatTimeLineDAO::getEntityDataById(int chatTimeLineId, ChatTimeLineEntity& out, bool reload) {
    copyFirstMatch(getAllEntityDataList(reload), out,
                   [&](const ChatTimeLineEntity& entity) { return entity.chatTimeLineId == chatTimeLineId; });
}
