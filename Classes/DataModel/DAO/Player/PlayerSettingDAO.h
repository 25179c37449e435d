#pragma once

#include "DataModel/DAO/Player/PlayerSettingEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <map>
#include <string>

// The single settings row (id 1) of the four on/off switches.
class PlayerSettingDAO : public sqliteDAO {
public:
    static PlayerSettingDAO* getInstance();

    virtual void initParam();
    virtual int updateData(const PlayerSettingEntity& entity);

    int createTable();
    // Sets out's id to 1; leaves the flags unchanged (logged) when row 1 is missing.
    void getEntityData(PlayerSettingEntity& out);
    // The column at index of the playerSetting column list; refused (logged) when that isn't a column.
    int updateData(int index, std::string value);
    // One UPDATE of every named column; refused whole (logged) when a name isn't one of the table's.
    int saveData(std::map<std::string, std::string> values);
    std::string getOneData(int index);

protected:
    PlayerSettingDAO();

    static PlayerSettingDAO* m_mySingleton;
};
