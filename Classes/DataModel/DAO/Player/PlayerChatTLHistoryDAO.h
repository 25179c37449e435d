#pragma once

#include "DataModel/DAO/Player/PlayerChatTLHistoryEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The time-line posts the player has been shown. Nothing is kept in memory.
class PlayerChatTLHistoryDAO : public sqliteDAO {
public:
    static PlayerChatTLHistoryDAO* getInstance();

    virtual void initParam();

    // The new row's id; 0 when the insert failed.
    long long insertData(const PlayerChatTLHistoryEntity& entity);
    long long updateData(const PlayerChatTLHistoryEntity& entity);
    // The newest posts (at most limit when limit > 0), oldest first.
    void getALLEntityDataList(std::vector<PlayerChatTLHistoryEntity>& out, int limit);
    void covertToEntity(const sqliteDAO::Record& row, PlayerChatTLHistoryEntity& entity);

protected:
    PlayerChatTLHistoryDAO();

    static PlayerChatTLHistoryDAO* m_mySingleton;

private:
    bool hasRow(long long id);
};
