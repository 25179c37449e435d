#include "DataModel/DAO/ChatTimeLineDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatTimeLineDAO* ChatTimeLineDAO::m_mySingleton = nullptr;

ChatTimeLineDAO::ChatTimeLineDAO() {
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
        ChatTimeLineEntity entity;
        covertToEntity(row, entity);
        m_list.push_back(entity);
    }
    return m_list;
}

void ChatTimeLineDAO::getEntityDataById(int chatTimeLineId, ChatTimeLineEntity& out, bool reload) {
    for (const ChatTimeLineEntity& entity : getAllEntityDataList(reload)) {
        if (entity.chatTimeLineId == chatTimeLineId) {
            out = entity;
            return;
        }
    }
}
