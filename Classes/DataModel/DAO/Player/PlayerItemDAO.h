#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <set>

// The items the player ever collected; the ids are kept in memory and reread after every insert.
class PlayerItemDAO : public sqliteDAO {
public:
    static PlayerItemDAO* getInstance();

    virtual void initParam();

    int createTable();
    void initIds();
    bool hasRecord(int itemId);
    void add(int itemId);

protected:
    PlayerItemDAO();

    static PlayerItemDAO* m_mySingleton;

private:
    std::set<int> m_ids;
};
