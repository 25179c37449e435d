#pragma once

#include "DataModel/DAO/ChatGroupTalkEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "chatGroupTalk", read on every call. Rows with chatGroupId or stageId 99 match any.
class ChatGroupTalkDAO {
public:
    static ChatGroupTalkDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatGroupTalkEntity& out);
    std::vector<ChatGroupTalkEntity> getAllEntityDataList();
    std::vector<int> getPatternIds(int chatGroupId, const std::vector<int>& excludedStageIds);
    std::vector<ChatGroupTalkEntity> getEntityDataById(int chatGroupId, int stageId);
    // Stage ids of 0 or less are left out; the stage-99 rows always come along.
    std::vector<ChatGroupTalkEntity> getEntityDataById(int chatGroupId, const std::vector<int>& stageIds);

private:
    ChatGroupTalkDAO();
    std::vector<ChatGroupTalkEntity> readTalks(const std::string& condition);

    static ChatGroupTalkDAO* m_mySingleton;
    sqliteDAO m_dao;
};
