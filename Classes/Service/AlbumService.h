#pragma once

#include "Data/StageGroup.h"
#include "DataModel/DAO/CharaDTO.h"
#include "Service/AlbumCharaDTO.h"
#include "Service/AlbumItemDTO.h"
#include "Service/AlbumStoryDTO.h"
#include "Service/AlbumStorySceneDTO.h"

#include <deque>
#include <string>
#include <vector>

class GameData;

// Computes every list the album shows from the master readers' caches and the player tables, afresh on
// each call, so a list always follows the current unlock state and time. It also carries the story chosen
// for replay across the scene change. Engine thread only.
class AlbumService {
public:
    // Created on first use and never destroyed; null only when the allocation failed.
    static AlbumService* getInstance();

    // One member per character, by the character's albumOrder.
    std::vector<AlbumCharaDTO> getAlbumCharaData();
    std::vector<AlbumStoryDTO> getAlbumCharaStoryData(int charaId);
    // The common stories of the log page ("P", "ALL", "NV_FLAG").
    std::vector<AlbumStoryDTO> getAlbumLogStoryData();
    std::vector<AlbumStoryDTO> getAlbumStoryData(int charaId, bool isLog);
    // The unlocked common stills (character 0).
    std::deque<std::string> getAlbumLogStillData();
    std::vector<AlbumItemDTO> getAlbumItemData();
    // The story that opens the route on the character select; storyId -1 when the route has none.
    AlbumStoryDTO getDisplayInfoForCharaSelect(StageGroup group, const CharaDTO& chara);
    // Unlocked review stories ("R") that have no player-story row yet, in table order.
    std::vector<AlbumStoryDTO> getUnReleasedReviewStoryData();
    void releaseAllReviewStoryData();

    // The profile card's text: school year, birthday and star sign, blood type and height, then "メモ" and
    // the three memo lines, each shown once its route is cleared (for charaType 1: the first always, the
    // other two after his friend ending), else "???".
    static std::string getCharaProfileText(const AlbumCharaDTO& member);

    // The replay record of a confirmed story: the page to reopen afterwards is the list and tab it was
    // chosen from.
    static AlbumStorySceneDTO makeStorySceneDTO(const AlbumStoryDTO& story, AlbumType albumType,
                                                const std::vector<AlbumStoryDTO>& storyList);
    // The member list's character-select row: not when the album was opened from the character select, and
    // while the current character is of type 1, only once his love ending has been seen.
    bool showsCharaSelectRow(bool cameFromCharaSelect);
    // Only the opening ("P") is replayed through the opening scene itself.
    static bool replayStartsWithOpening(const std::string& storyType) { return storyType == "P"; }

    // Written by the album when a replay is chosen, copied by the replay, reset by the next album.
    AlbumStorySceneDTO storySceneDTO;

private:
    AlbumService();

    static AlbumService* m_mySingleton;
    GameData* m_gameData;
};
