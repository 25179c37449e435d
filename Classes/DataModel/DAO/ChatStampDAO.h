#pragma once

#include "DataModel/DAO/ChatStampEntity.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <string>
#include <vector>

// Reader of "chatStamp", kept until a reload is asked for.
class ChatStampDAO {
public:
    static ChatStampDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, ChatStampEntity& out);
    const std::vector<ChatStampEntity>& getAllEntityDataList(bool reload);
    // out is left as it was when there is no such row.
    void getEntityDataById(int chatStampId, ChatStampEntity& out, bool reload);
    // The stamp's image, or the empty text for an unknown stamp or an id of 0 or less. The text lives
    // here and is replaced by the next call.
    const std::string& getStampImagePath(int chatStampId);

private:
    ChatStampDAO();
    static ChatStampDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<ChatStampEntity> m_list;
    std::string m_stampImagePath;
};
