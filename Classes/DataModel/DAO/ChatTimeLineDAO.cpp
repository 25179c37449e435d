#include "DataModel/DAO/ChatTimeLineDAO.h"

#include "DataModel/DAO/RecordValue.h"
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
    RecordValue::readUnlock(row, out);
    out.chatTimeLineId = RecordValue::toInt32(row, "chatTimeLineId");
    out.charaId = RecordValue::toInt32(row, "charaId");
    out.image = RecordValue::text(row, "image");
    out.msg = RecordValue::text(row, "msg");
    out.rarity = RecordValue::toFloat(row, "rarity");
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
