#pragma once

#include "DataModel/DAO/KeptList.h"
#include "DataModel/DAO/StoryEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <string>
#include <vector>

// Reader of "story", kept until a reload is asked for. The lookups search the kept list and set
// out.storyId to -1 first, so a miss reads as storyId -1.
class StoryDAO {
public:
    static StoryDAO* getInstance();

    sqliteDAO* getDAO() { return &m_dao; }
    void covertToEntity(const sqliteDAO::Record& row, StoryEntity& out);
    const std::vector<StoryEntity>* getAllEntityDataList(bool reload);
    void getEntityDataById(int storyId, StoryEntity& out);
    void getEntityDataById(int charaId, int stageId, StoryEntity& out);
    void getStoryData(const std::string& storyType, StoryEntity& out);
    void getStoryData(int charaId, const std::string& storyType, StoryEntity& out);

private:
    StoryDAO();
    template <typename Match> void findFirst(StoryEntity& out, Match match);

    static StoryDAO* m_mySingleton;
    sqliteDAO m_dao;
    KeptList<StoryEntity> m_list;
};
