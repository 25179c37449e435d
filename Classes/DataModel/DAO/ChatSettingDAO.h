#pragma once

#include "DataModel/DAO/ChatSettingEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

// Reader of "chatSetting". The monitor asks several times a second, so the first row is read once and kept
// for the life of the process.
class ChatSettingDAO {
public:
    static ChatSettingDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatSettingEntity& out);
    // The default record (id -1) when the table is empty.
    const ChatSettingEntity& getEntity();

private:
    ChatSettingDAO();
    static ChatSettingDAO* m_mySingleton;
    sqliteDAO m_dao;
    ChatSettingEntity m_entity;
    bool m_loaded = false;
};
