#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The news entries the player has read, kept in table order.
class PlayerInformationDAO : public sqliteDAO {
public:
    static PlayerInformationDAO* getInstance();

    virtual void initParam();
    // Every stored id in table order; out stays empty (logged) when the database can't be read.
    virtual void initIds(std::vector<int>& out);
    virtual void initIds();

    int createTable();
    bool hasRecord(int id);
    void add(int id);

    // Read directly by the game state.
    std::vector<int> m_ids;

protected:
    PlayerInformationDAO();

    static PlayerInformationDAO* m_mySingleton;
};
