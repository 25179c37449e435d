#pragma once

#include "DataModel/DAO/Player/PlayerChatHistoryEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The message history of every chat room, one row per room and talk. Nothing is kept in memory.
class PlayerChatHistoryDAO : public sqliteDAO {
public:
    static PlayerChatHistoryDAO* getInstance();

    virtual void initParam();

    // The new row's id; 0 when the insert failed.
    long long insertData(const PlayerChatHistoryEntity& entity);
    // Updates the row with the record's id, or inserts the record when it isn't stored yet; the row's id.
    long long updateData(const PlayerChatHistoryEntity& entity);
    // The room's newest rows (at most limit when limit > 0), oldest first.
    void getEntityDataList(int rId, bool isGroupChat, std::vector<PlayerChatHistoryEntity>& out, int limit);
    void getEntityDataById(int id, PlayerChatHistoryEntity& out);
    void deleteData(long long id);
    void covertToEntity(const sqliteDAO::Record& row, PlayerChatHistoryEntity& entity);

protected:
    PlayerChatHistoryDAO();

    static PlayerChatHistoryDAO* m_mySingleton;

private:
    bool hasRow(long long id);
};
