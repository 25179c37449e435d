/*
 * Picks the story row for a character and stage, joins talk lines with the choices the player
 * saved, and tells whether the special stories may be played. Static story data comes from two
 * DAOs and the player's progress from a third, all held by one shared object. Choices written by
 * saveSelectedStory come back through getTalkDetail, matched by route id. The canPlay methods
 * combine the ending flags of the characters with the absence of a player row for the story, so
 * saving a story as watched also ends its offer.
 */
#include "Data/StoryData.h"

#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/StoryDAO.h"
#include "DataModel/DAO/StoryTalkDetailDAO.h"
#include "Utils/KVUtil.h"

#include <new>

StoryData* StoryData::m_mySingleton = nullptr;

namespace {

// The character whose friend ending the friend-flag story does not wait for.
constexpr int kCharaIdWithoutFriendED = 7;

} // namespace

// Created on the first call without a lock; a failed allocation returns null, and the next call
// tries again.
StoryData* StoryData::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) StoryData();
    }
    return m_mySingleton;
}

StoryData::StoryData()
    : m_storyDAO(StoryDAO::getInstance()), m_storyTalkDetailDAO(StoryTalkDetailDAO::getInstance()),
      m_playerStoryDAO(PlayerStoryDAO::getInstance()) {}

// Stages 1, 11, 12 and 14 look the story up by type alone, so charaId has no effect there. Stage 9
// needs the character's clear history to choose between two endings.
void StoryData::getStoryData(int charaId, int stageId, StoryEntity& out) {
    switch (stageId) {
    case 1:
        getPrologueStoryData(out);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 13:
        m_storyDAO->getEntityDataById(charaId, stageId, out);
        break;
    case 9: {
        const PlayerCharaDTO* chara = PlayerCharaDAO::getInstance()->getDTODataById(charaId, false);
        // The love ending needs exactly three clears, all of type Love. Love, Love, Love gives
        // "L_ED"; Love, Love and another type gives "F_ED", and so do two Love clears, because the
        // size test already fails.
        bool allLove = chara->clearedTypes.size() == 3;
        for (StageClearedType type : chara->clearedTypes) {
            allLove = allLove && type == kStageClearedTypeLove;
        }
        m_storyDAO->getStoryData(charaId, allLove ? "L_ED" : "F_ED", out);
        break;
    }
    case 11:
        m_storyDAO->getStoryData("NV_ED", out);
        break;
    case 12:
        m_storyDAO->getStoryData("NV_FLAG", out);
        break;
    case 14:
        m_storyDAO->getStoryData("ALL", out);
        break;
    default:
        break;
    }
}

void StoryData::getCurrentStageStoryData(StoryDTO& out) {
    GameData* gameData = GameData::getInstance();
    getStoryData(gameData->getPlayerInfo().charaId, gameData->getPlayerInfo().stageId, out);
}

void StoryData::getPrologueStoryData(StoryEntity& out) {
    m_storyDAO->getStoryData("P", out);
}

void StoryData::getResetStoryData(StoryEntity& out) {
    m_storyDAO->getStoryData("Z", out);
}

void StoryData::getAllClearedStoryData(StoryEntity& out) {
    m_storyDAO->getStoryData("ALL", out);
}

// Rows are copied, so the result does not depend on the DAO's list; a null list gives an empty
// result.
std::vector<StoryEntity> StoryData::getAfterClearedStoryData(int charaId) {
    std::vector<StoryEntity> list;
    const std::vector<StoryEntity>* all = m_storyDAO->getAllEntityDataList(false);
    if (!all) {
        return list;
    }
    for (const StoryEntity& story : *all) {
        if (story.charaId == charaId && story.storyType == "C") {
            list.push_back(story);
        }
    }
    return list;
}

bool StoryData::hasWatchedRecord(int storyId, bool watched) {
    return watched ? m_playerStoryDAO->hasWatchedRecord(storyId) : m_playerStoryDAO->hasRecord(storyId);
}

// A story that already has a row is updated. Otherwise a row with route group 0, route "0" and
// neither option marked is added, which is enough for hasRecord and so for isUnplayedStory.
void StoryData::saveWatchedStory(int storyId) {
    if (m_playerStoryDAO->hasRecord(storyId)) {
        m_playerStoryDAO->updateToWatched(storyId);
    } else {
        m_playerStoryDAO->add(storyId, 0, "0", false, false);
    }
}

// The index becomes two flags: 0 gives true and false, 1 gives false and true, and 2 gives false
// and false.
void StoryData::saveSelectedStory(int storyId, int routeGId, const std::string& routeId, int index) {
    m_playerStoryDAO->add(storyId, routeGId, routeId, index == 0, index == 1);
}

std::vector<PlayerStoryEntity> StoryData::getSelectedInfoList(int storyId) {
    return m_playerStoryDAO->getSelectedInfoList(storyId);
}

void StoryData::getTalkDetail(int storyId, const std::string& topRouteId, int routeGId,
                              TalkDetailDTO::kTalkScene scene, std::vector<TalkDetailDTO>& out) {
    m_storyTalkDetailDAO->getTalkDetailDataList(routeGId, scene, out);
    // On route "R" the saved choices are not read at all; both options of each line are marked and
    // the method ends here.
    if (topRouteId == "R") {
        for (TalkDetailDTO& line : out) {
            line.isSelect_a = true;
            line.isSelect_b = true;
        }
        return;
    }
    const std::vector<PlayerStoryEntity> saved = getSelectedInfoList(storyId);
    // Lines and saved rows are matched by routeId alone, and the first matching row wins. A line
    // without a match keeps the flags it was loaded with.
    for (TalkDetailDTO& line : out) {
        for (const PlayerStoryEntity& row : saved) {
            if (row.routeId == line.routeId) {
                line.isSelect_a = row.isSelect_a;
                line.isSelect_b = row.isSelect_b;
                break;
            }
        }
    }
}

// Saves each option of each line that offers a choice, as if the player had picked them one after
// another. Two such lines with third set make six saves, with indexes 0, 1 and 2 for each line.
// topRouteId affects just the selection flags of the loaded lines, which are not used here.
void StoryData::updateToAllSelected(int storyId, const std::string& topRouteId, int routeGId, bool third) {
    std::vector<TalkDetailDTO> lines;
    getTalkDetail(storyId, topRouteId, routeGId, TalkDetailDTO::kTalkSceneStory, lines);
    for (const TalkDetailDTO& line : lines) {
        // A line without a first option is plain talk with nothing to select, so no row is saved
        // for it.
        if (KVUtil::MasterUtil::isEmpty(line.choice_a)) {
            continue;
        }
        saveSelectedStory(storyId, routeGId, line.routeId, 0);
        saveSelectedStory(storyId, routeGId, line.routeId, 1);
        if (third) {
            saveSelectedStory(storyId, routeGId, line.routeId, 2);
        }
    }
}

// One unseen friend ending is enough for false, except that of the exempt character. An empty
// character list gives true.
bool StoryData::isAllFriendEDWatched() {
    for (const PlayerCharaDTO& chara : *PlayerCharaDAO::getInstance()->getAllDTODataList(false)) {
        if (chara.charaId != kCharaIdWithoutFriendED && !chara.isWatchedFriendED) {
            return false;
        }
    }
    return true;
}

// Unlike the friend test this one has no exempt character, so character 7 must have its love
// ending watched too.
bool StoryData::isAllLoveEDWatched() {
    for (const PlayerCharaDTO& chara : *PlayerCharaDAO::getInstance()->getAllDTODataList(false)) {
        if (!chara.isWatchedLoveED) {
            return false;
        }
    }
    return true;
}

bool StoryData::isUnplayedStory(const std::string& storyType) {
    StoryEntity story;
    m_storyDAO->getStoryData(storyType, story);
    // A negative storyId means no such story was found; the player's table is then not asked.
    return story.storyId >= 0 && !m_playerStoryDAO->hasRecord(story.storyId);
}

bool StoryData::canPlayFriendFlagStory() {
    if (GameData::getInstance()->getPlayerInfo().isAllCleared || !isAllFriendEDWatched()) {
        return false;
    }
    return isUnplayedStory("NV_FLAG");
}

// Needs the friend and the love endings together, where canPlayFriendFlagStory needs the friend
// endings alone. Both stop being offered once isAllCleared is set.
bool StoryData::canPlayAllCleaerdEDStory() {
    if (GameData::getInstance()->getPlayerInfo().isAllCleared || !isAllFriendEDWatched() ||
        !isAllLoveEDWatched()) {
        return false;
    }
    return isUnplayedStory("ALL");
}
