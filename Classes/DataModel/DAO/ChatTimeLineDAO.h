#pragma once

#include "DataModel/DAO/ChatTimeLineEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// Reader of "chatTimeLine": the time-line posts, kept until a reload is asked for.
class ChatTimeLineDAO {
public:
    static ChatTimeLineDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatTimeLineEntity& out);
    const std::vector<ChatTimeLineEntity>& getAllEntityDataList(bool reload);
    // out is left as it was when there is no such row.
    void getEntityDataById(int chatTimeLineId, ChatTimeLineEntity& out, bool reload);

private:
    ChatTimeLineDAO();
    static ChatTimeLineDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ChatTimeLineEntity> m_list;
};
