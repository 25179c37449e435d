#pragma once

#include "DataModel/DAO/Player/PlayerStoryEntity.h"
#include "DataModel/DAO/sqliteDAO.h"

#include <set>
#include <string>
#include <vector>

// Watched stories and the choices made in them. Two id sets are kept: stories with a row, and stories
// with a watched row.
class PlayerStoryDAO : public sqliteDAO {
public:
    static PlayerStoryDAO* getInstance();

    virtual void initParam();

    int createTable();
    void initStoryIds();
    bool hasRecord(int storyId);
    bool hasWatchedRecord(int storyId);
    // Records a watch of the route, with its choices; a choice once recorded is never cleared.
    void add(int storyId, int routeGId, const std::string& routeId, bool isSelect_a, bool isSelect_b);
    void updateToWatched(int storyId);
    void updateToUnWatched(const std::vector<int>& storyIds);
    std::vector<PlayerStoryEntity> getSelectedInfoList(int storyId);
    void covertToEntity(const sqliteDAO::Record& row, PlayerStoryEntity& entity);

protected:
    PlayerStoryDAO();

    static PlayerStoryDAO* m_mySingleton;

private:
    std::set<int> m_storyIds;
    std::set<int> m_watchedStoryIds;
};
