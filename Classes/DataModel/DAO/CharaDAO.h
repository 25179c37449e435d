#pragma once

#include "DataModel/DAO/CharaDTO.h"
#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <string>
#include <vector>

// Reader of "chara" merged with each character's row of "word_chara"; kept until a reload is asked for.
class CharaDAO {
public:
    static CharaDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    // The chara columns only; the texts come from the word table.
    void covertToDTO(const sqliteDAO::Record& row, CharaDTO& out);
    const std::vector<CharaDTO>* getAllDTODataList(bool reload);
    // out is left as it was when there is no such character.
    void getDTODataById(int charaId, CharaDTO& out, bool reload);
    std::string getChatName(int charaId, bool reload);

private:
    CharaDAO();
    static CharaDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<CharaDTO> m_list;
};
