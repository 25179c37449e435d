#pragma once

#include "DataModel/DAO/TalkEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <vector>

// The queries shared by the talk-choice tables ("talk", "loveTalk", "talkTv"). Every query reads the
// table again. Rows with stageId or charaId 99 match any stage or character.
class TalkBaseDAO {
public:
    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, TalkEntity& out);

    std::vector<TalkEntity> getAllEntityDataList();
    // The character's talks for the stage, wildcard rows included.
    std::vector<TalkEntity> getEntityDataById(int charaId, int stageId);
    // The same for several stages; stage ids of 0 or less are left out, the stage-99 rows always come along.
    std::vector<TalkEntity> getEntityDataById(int charaId, std::vector<int> stageIds);
    std::vector<TalkEntity> getAllEntityDataListByCharaId(int charaId,
                                                          const std::vector<int>& excludedStageIds);

protected:
    TalkBaseDAO() = default;
    std::vector<TalkEntity> readTalks(const std::string& condition);

    sqliteDAO m_dao;
};
