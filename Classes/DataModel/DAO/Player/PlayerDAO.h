#pragma once

#include "DataModel/DAO/Player/PlayerEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <string>

// The single player row (id 1): progress, clocks, counters, flags, the name and the home items.
class PlayerDAO : public sqliteDAO {
public:
    static PlayerDAO* getInstance();

    virtual void initParam();
    // Refused (logged) unless the column is one of the table's own; 0 or the SQLite code.
    virtual int updateData(const std::string& column, const std::string& value);
    // Writes the record's changing columns to row 1; refused (logged) unless the record's id is 1.
    virtual void updateData(const PlayerEntity& entity);

    // Creates or tops up the table and seeds row 1 on the first start.
    int createTable();
    // Leaves out unchanged (logged) when row 1 is missing.
    void getEntityData(PlayerEntity& out);
    // The text of the column at index of the player column list, in row 1.
    std::string getOneData(int index);
    void updateMainViewItemsInfo(const std::string& json);
    std::string getMainViewItemsInfo();
    // Adds the columns of a version step; no step is listed, new columns come through the top-up.
    void convData(int major, int minor, int patch);

protected:
    PlayerDAO();

    static PlayerDAO* m_mySingleton;
};
