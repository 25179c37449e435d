/*
 * Serves the chat tuning values from a single record held in the shared instance. The first
 * getEntity call queries the table and converts the first row; later calls return the same record
 * without touching the database.
 */
#include "DataModel/DAO/ChatSettingDAO.h"

#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

ChatSettingDAO* ChatSettingDAO::m_mySingleton = nullptr;

ChatSettingDAO::ChatSettingDAO() {
    m_dao.initParam("chatSetting", {{"id"}});
}

ChatSettingDAO* ChatSettingDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new ChatSettingDAO();
    }
    return m_mySingleton;
}

void ChatSettingDAO::covertToEntity(const sqliteDAO::Record& row, ChatSettingEntity& out) {
    out.id = RecordField::toInt32(row, "id");
    out.talk_pr_visible = RecordField::toFlag(row, "talk_pr_visible");
    out.talk_infeed_visible = RecordField::toFlag(row, "talk_infeed_visible");
    out.tl_rectangle_visible = RecordField::toFlag(row, "tl_rectangle_visible");
    out.talkHistory_readCount = RecordField::toInt32(row, "talkHistory_readCount");
    out.talkHistory_maxMsgCount = RecordField::toInt32(row, "talkHistory_maxMsgCount");
    out.tl_interval_min_sec = RecordField::toLong(row, "tl_interval_min_sec");
    out.tl_interval_max_sec = RecordField::toLong(row, "tl_interval_max_sec");
}

const ChatSettingEntity& ChatSettingDAO::getEntity() {
    if (m_loaded) {
        return m_entity;
    }
    // Set before the query, so an empty table counts as loaded too: the failure is logged once and
    // later calls return the defaults. Rows that arrive after the first call are not picked up.
    m_loaded = true;
    const sqliteDAO::RecordList rows = m_dao.getAllData();
    if (rows.empty()) {
        ENGINE_LOG_FAILURE();
        return m_entity;
    }
    covertToEntity(rows.front(), m_entity);
    return m_entity;
}
