#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/ChatTalkEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The queries shared by "chatLongTalk" and "chatShortTalk". Every query reads the table again. Rows with
// charaId or stageGroup 99 match any character or group.
class ChatTalkBaseDAO {
public:
    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatTalkEntity& out);
    // The character's talks for the group, wildcard rows included.
    std::vector<ChatTalkEntity> getEntityDataById(int charaId, StageGroup group);
    std::vector<ChatTalkEntity> getAllEntityDataList();

protected:
    ChatTalkBaseDAO() = default;

    sqliteDAO m_dao;
};
