#pragma once

#include "DataModel/DAO/Player/PlayerCharaDTO.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// One row per character; the rows are kept in memory and follow the table after every write.
class PlayerCharaDAO : public sqliteDAO {
public:
    static PlayerCharaDAO* getInstance();

    virtual void initParam();
    // Refused (logged) for a charaId below 1 or without the three cleared types; 0 or the SQLite code.
    virtual int updateData(const PlayerCharaDTO& dto, bool reload);

    // Creates or tops up the table, seeds characters 1 to 7 on the first start and loads the list.
    int createTable();
    void covertToDTO(const sqliteDAO::Record& row, PlayerCharaDTO& dto);
    std::vector<PlayerCharaDTO>* getAllDTODataList(bool reload);
    // The result slot, reset and then filled with the character's row when there is one; the next call
    // overwrites it.
    PlayerCharaDTO* getDTODataById(int charaId, bool reload);

protected:
    PlayerCharaDAO();

    static PlayerCharaDAO* m_mySingleton;

private:
    std::vector<PlayerCharaDTO> m_list;
    bool m_loaded = false;
    PlayerCharaDTO m_result;
};
