#pragma once

#include "Data/StoryDTO.h"
#include "DataModel/DAO/Player/PlayerStoryEntity.h"
#include "DataModel/DAO/StoryEntity.h"
#include "DataModel/DAO/TalkDetailDTO.h"

#include <string>
#include <vector>

class PlayerStoryDAO;
class StoryDAO;
class StoryTalkDetailDAO;

// Finds the story of a character's stage, loads a story's lines with the player's earlier choices, and
// records watched stories and choices.
class StoryData {
public:
    static StoryData* getInstance();
    StoryData* init() { return this; }
    virtual ~StoryData() = default;

    // out is left as it was for stage 2 and stages without a story.
    void getStoryData(int charaId, int stageId, StoryEntity& out);
    void getCurrentStageStoryData(StoryDTO& out);
    void getPrologueStoryData(StoryEntity& out);
    void getResetStoryData(StoryEntity& out);
    void getAllClearedStoryData(StoryEntity& out);
    // The character's stories offered after the game is cleared (type "C"), in table order.
    std::vector<StoryEntity> getAfterClearedStoryData(int charaId);

    // watched true: the story was watched; false: it has any row at all.
    bool hasWatchedRecord(int storyId, bool watched);
    void saveWatchedStory(int storyId);
    // index 0 marks option A, 1 option B; any other index records the line alone.
    void saveSelectedStory(int storyId, int routeGId, const std::string& routeId, int index);
    std::vector<PlayerStoryEntity> getSelectedInfoList(int storyId);
    // The route group's lines; played from "R" every choice reads as made, else the saved choices.
    void getTalkDetail(int storyId, const std::string& topRouteId, int routeGId,
                       TalkDetailDTO::kTalkScene scene, std::vector<TalkDetailDTO>& out);
    void updateToAllSelected(int storyId, const std::string& topRouteId, int routeGId, bool third);

    bool isAllFriendEDWatched();
    bool isAllLoveEDWatched();
    bool canPlayFriendFlagStory();
    bool canPlayAllCleaerdEDStory();

private:
    StoryData();
    // The story of that type exists and has no row yet.
    bool isUnplayedStory(const std::string& storyType);

    static StoryData* m_mySingleton;
    StoryDAO* m_storyDAO;
    StoryTalkDetailDAO* m_storyTalkDetailDAO;
    PlayerStoryDAO* m_playerStoryDAO;
};
