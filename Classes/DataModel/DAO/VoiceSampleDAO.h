#pragma once

#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/VoiceSampleEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <deque>
#include <vector>

// Reader of "voiceSample", kept in id order until a reload is asked for.
class VoiceSampleDAO {
public:
    static VoiceSampleDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, VoiceSampleEntity& out);
    const std::vector<VoiceSampleEntity>* getAllEntityDataList(bool reload);
    // The character's "N" samples, and its "E" samples too when withE is set, in id order.
    std::deque<VoiceSampleEntity> getEntityDataDeque(int charaId, bool withE);

private:
    VoiceSampleDAO();
    static VoiceSampleDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<VoiceSampleEntity> m_list;
};
