/*
 * Turns master rows and the player's progress into the lists that the album pages draw. The list
 * methods follow one path: read rows through a DAO, drop what is still locked, sort where the page
 * needs an order, then copy the rest into DTOs. GameData decides whether a row's unlock window is
 * open, and StoryData whether a story has a player row, which also opens portraits and stills. No
 * list is kept between calls, so a caller that wants the latest progress has to ask again.
 */
#include "Service/AlbumService.h"

#include "Data/GameData.h"
#include "Data/StoryData.h"
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/StoryDAO.h"
#include "DataModel/DAO/UnlockMaterialDAO.h"
#include "DataModel/DAO/VoiceSampleDAO.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/KVUtil.h"

#include <algorithm>
#include <new>

AlbumService* AlbumService::m_mySingleton = nullptr;

namespace {

// Portraits and stills are shown from the start (storyId 0) or once their story has a player-story row.
bool isMaterialUnlocked(const UnlockMaterialEntity& row) {
    // Story 0 short-circuits, so material tied to no story opens without a lookup in the player's
    // stories.
    return row.storyId == 0 || StoryData::getInstance()->hasWatchedRecord(row.storyId, false);
}

bool isCommonStoryType(const std::string& type) {
    // getAlbumStoryData splits the stories with this test: a type added here moves to the log page
    // and leaves the characters' pages.
    return type == "P" || type == "ALL" || type == "NV_FLAG";
}

// Only the three route ends carry a cleared type. A character without a player row has none, and the
// result slot then holds no cleared types at all.
StageClearedType clearedTypeOf(int charaId, int stageId) {
    // Index into clearedTypes: stage 5 uses slot 0, stage 7 slot 1 and stage 8 slot 2. Stage 11,
    // for example, has no slot and returns before the player row is read.
    size_t route;
    switch (stageId) {
    case 5:
        route = 0;
        break;
    case 7:
        route = 1;
        break;
    case 8:
        route = 2;
        break;
    default:
        return kStageClearedTypeNone;
    }
    const PlayerCharaDTO* row = PlayerCharaDAO::getInstance()->getDTODataById(charaId, false);
    // A list too short for the route's slot reads as not cleared; stage 8 needs at least three
    // entries.
    if (row->clearedTypes.size() <= route) {
        return kStageClearedTypeNone;
    }
    return row->clearedTypes[route];
}

} // namespace

AlbumService* AlbumService::getInstance() {
    if (!m_mySingleton) {
        // With nothrow a failed allocation leaves the pointer null, so the next call tries again.
        m_mySingleton = new (std::nothrow) AlbumService();
    }
    return m_mySingleton;
}

AlbumService::AlbumService() : m_gameData(GameData::getInstance()) {}

std::vector<AlbumCharaDTO> AlbumService::getAlbumCharaData() {
    // Copied because the list is sorted below; the DAO's own list must keep its order for its
    // other readers.
    std::vector<CharaDTO> charas = *CharaDAO::getInstance()->getAllDTODataList(false);
    std::stable_sort(charas.begin(), charas.end(),
                     [](const CharaDTO& a, const CharaDTO& b) { return a.albumOrder < b.albumOrder; });

    UnlockMaterialDAO* material = UnlockMaterialDAO::getInstance();
    std::vector<AlbumCharaDTO> result;
    result.reserve(charas.size());
    for (const CharaDTO& chara : charas) {
        AlbumCharaDTO dto;
        dto.chara = chara;
        dto.playerChara = m_gameData->getPlayerCharaInfo(chara.charaId);

        std::vector<UnlockMaterialEntity> rows;
        material->getRealCharaDataListByCharaId(chara.charaId, rows);
        for (const UnlockMaterialEntity& row : rows) {
            if (isMaterialUnlocked(row)) {
                dto.realImages.push_back(row.image_real);
            }
        }
        material->getStillDataListByCharaId(chara.charaId, rows);
        for (const UnlockMaterialEntity& row : rows) {
            if (isMaterialUnlocked(row)) {
                dto.stillImages.push_back(row.image_still);
            }
        }

        // Characters of type 1 end on the friend route; the others' "E" samples follow the love ending.
        const bool withE =
            chara.charaType == 1 ? dto.playerChara.isWatchedFriendED : dto.playerChara.isWatchedLoveED;
        // The flag chosen above decides whether the "E" samples come along, so a member's voice
        // list can grow after the ending without any other change.
        dto.voiceSamples = VoiceSampleDAO::getInstance()->getEntityDataDeque(chara.charaId, withE);
        result.push_back(std::move(dto));
    }
    return result;
}

std::vector<AlbumStoryDTO> AlbumService::getAlbumCharaStoryData(int charaId) {
    return getAlbumStoryData(charaId, false);
}

std::vector<AlbumStoryDTO> AlbumService::getAlbumLogStoryData() {
    return getAlbumStoryData(0, true);
}

std::vector<AlbumStoryDTO> AlbumService::getAlbumStoryData(int charaId, bool isLog) {
    const long now = KVUtil::TimeUtil::getNow();
    std::vector<StoryEntity> stories;
    for (const StoryEntity& story : *StoryDAO::getInstance()->getAllEntityDataList(false)) {
        // The common stories belong to the log page alone, even when they carry a character id.
        const bool listed = isCommonStoryType(story.storyType) ? isLog : !isLog && story.charaId == charaId;
        // Every test must pass. With isLog false and charaId 3, a "P" story of character 3 is
        // dropped because common types count only for the log, while a story of another type with
        // charaId 3 goes on to the album, "Z" and unlock tests.
        if (!listed || !story.isAlbum || story.storyType == "Z" || !m_gameData->isUnlocked(now, story)) {
            continue;
        }
        stories.push_back(story);
    }
    // The stable sort keeps stories with an equal albumOrder in table order, so the page doesn't
    // reshuffle between calls.
    std::stable_sort(stories.begin(), stories.end(),
                     [](const StoryEntity& a, const StoryEntity& b) { return a.albumOrder < b.albumOrder; });

    StoryData* storyData = StoryData::getInstance();
    std::vector<AlbumStoryDTO> result;
    result.reserve(stories.size());
    for (const StoryEntity& story : stories) {
        AlbumStoryDTO dto;
        // Taken before the push, so the first row gets 0. The rows are already filtered and
        // sorted, which makes the index the position on the page.
        dto.index = static_cast<int32_t>(result.size());
        dto.watched = storyData->hasWatchedRecord(story.storyId, false);
        dto.storyId = story.storyId;
        dto.storyType = story.storyType;
        dto.stageGroup = GameData::getStageGroupFromStageId(story.stageId);
        dto.stageId = story.stageId;
        dto.charaId = story.charaId;
        dto.routeGId = story.routeGId;
        dto.albumOrder = story.albumOrder;
        dto.title = story.title;
        dto.unlockHint = story.unlockHint;
        // Read for the story's own character, not the method's charaId, because the log page
        // passes 0 there.
        dto.clearedType = clearedTypeOf(story.charaId, story.stageId);
        result.push_back(std::move(dto));
    }
    return result;
}

std::deque<std::string> AlbumService::getAlbumLogStillData() {
    std::vector<UnlockMaterialEntity> rows;
    UnlockMaterialDAO::getInstance()->getStillDataListByCharaId(0, rows);
    std::deque<std::string> result;
    for (const UnlockMaterialEntity& row : rows) {
        if (isMaterialUnlocked(row)) {
            result.push_back(row.image_still);
        }
    }
    return result;
}

std::vector<AlbumItemDTO> AlbumService::getAlbumItemData() {
    // Read once, so that all items are judged against the same moment even if an unlock time
    // passes during the loop.
    const long now = KVUtil::TimeUtil::getNow();
    std::vector<ItemEntity> items = ItemDAO::getInstance()->getAlbumEntityDataList(false);
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const ItemEntity& item) { return !m_gameData->isUnlocked(now, item); }),
                items.end());
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemEntity& a, const ItemEntity& b) { return a.albumOrder < b.albumOrder; });

    // The item texts are the one table read from the database on every call.
    const sqliteDAO::RecordList words = sqliteDAO::getInstance(sqliteDAO::kTableWordItem)->getAllData();
    PlayerItemDAO* owned = PlayerItemDAO::getInstance();
    std::vector<AlbumItemDTO> result;
    result.reserve(items.size());
    for (const ItemEntity& item : items) {
        AlbumItemDTO dto;
        dto.index = static_cast<int32_t>(result.size());
        // Items the player doesn't own stay in the list with owned false; only the unlock window
        // removes an item.
        dto.owned = owned->hasRecord(item.itemId);
        dto.itemId = item.itemId;
        dto.image = item.image;
        dto.image_tape = item.image_tape;
        dto.se_path = item.se_path;
        // The raw records hold text, so the id is compared as decimal text: item 12 looks for
        // "12", and a stored "012" would not match.
        const std::string id = std::to_string(item.itemId);
        const auto word = std::find_if(words.begin(), words.end(), [&](const sqliteDAO::Record& row) {
            const auto found = row.find("itemId");
            return found != row.end() && found->second == id;
        });
        if (word != words.end()) {
            const auto name = word->find("name");
            const auto description = word->find("description");
            // A record without the column gives an empty text, because dereferencing the end
            // iterator would be undefined.
            dto.name = name != word->end() ? name->second : std::string();
            dto.description = description != word->end() ? description->second : std::string();
        }
        result.push_back(std::move(dto));
    }
    return result;
}

AlbumStoryDTO AlbumService::getDisplayInfoForCharaSelect(StageGroup group, const CharaDTO& chara) {
    int stageId;
    switch (group) {
    case kStageGroup1:
        // Characters of type 1 open with the stage-11 route.
        stageId = chara.charaType == 1 ? 11 : 5;
        break;
    case kStageGroup2:
        stageId = 7;
        break;
    case kStageGroup3:
        stageId = 8;
        break;
    case kStageGroup4:
        stageId = 11;
        break;
    default:
        // Any other group has no opening story; the default DTO with storyId -1 tells the caller
        // so.
        return AlbumStoryDTO();
    }
    StoryEntity story;
    StoryData::getInstance()->getStoryData(chara.charaId, stageId, story);
    AlbumStoryDTO dto;
    // A lookup that leaves no positive id in the entity also returns the default DTO, so callers
    // need to test only storyId.
    if (story.storyId <= 0) {
        return dto;
    }
    dto.storyId = story.storyId;
    dto.storyType = story.storyType;
    dto.title = story.title;
    dto.unlockHint = story.unlockHint;
    dto.routeGId = story.routeGId;
    dto.albumOrder = story.albumOrder;
    // The group that was asked for, not one derived from the stage: a type 1 character in
    // kStageGroup1 is looked up at stage 11 but still reports kStageGroup1.
    dto.stageGroup = group;
    dto.charaId = chara.charaId;
    dto.clearedType = kStageClearedTypeNone;
    return dto;
}

std::vector<AlbumStoryDTO> AlbumService::getUnReleasedReviewStoryData() {
    const long now = KVUtil::TimeUtil::getNow();
    StoryData* storyData = StoryData::getInstance();
    std::vector<AlbumStoryDTO> result;
    for (const StoryEntity& story : *StoryDAO::getInstance()->getAllEntityDataList(false)) {
        // The reverse of the album's lists: a story that has a player row is skipped here. isAlbum
        // plays no part.
        if (story.storyType != "R" || storyData->hasWatchedRecord(story.storyId, false) ||
            !m_gameData->isUnlocked(now, story)) {
            continue;
        }
        AlbumStoryDTO dto;
        dto.index = static_cast<int32_t>(result.size());
        dto.storyId = story.storyId;
        dto.storyType = story.storyType;
        dto.stageId = story.stageId;
        dto.charaId = story.charaId;
        dto.routeGId = story.routeGId;
        dto.albumOrder = story.albumOrder;
        dto.title = story.title;
        result.push_back(std::move(dto));
    }
    return result;
}

void AlbumService::releaseAllReviewStoryData() {
    // The list is complete before the first save, so saving a story can't disturb the loop that
    // walks it.
    for (const AlbumStoryDTO& story : getUnReleasedReviewStoryData()) {
        StoryData::getInstance()->saveWatchedStory(story.storyId);
    }
}

std::string AlbumService::getCharaProfileText(const AlbumCharaDTO& member) {
    const CharaDTO& chara = member.chara;
    std::string text = chara.schoolYear + "\n" + chara.birthday + " " + chara.constellation + "\n" +
                       chara.bloodType + " " + chara.height + "\n" + "\n" + "メモ\n";
    const char* const marks[] = {"①", "②", "③"};
    const std::string* const memos[] = {&chara.memo1, &chara.memo2, &chara.memo3};
    // Type 1 doesn't use clearedTypes: his friend ending opens memos 2 and 3 together.
    if (chara.charaType == 1) {
        text += std::string(marks[0]) + chara.memo1 + "\n";
        if (member.playerChara.isWatchedFriendED) {
            text += std::string(marks[1]) + chara.memo2 + "\n" + marks[2] + chara.memo3;
        } else {
            // A locked line ends with an extra blank line, while an open one ends with a single
            // break.
            text += std::string(marks[1]) + "???\n\n" + marks[2] + "???\n\n";
        }
        return text;
    }
    const std::vector<StageClearedType>& cleared = member.playerChara.clearedTypes;
    for (size_t i = 0; i < 3; ++i) {
        // A reset record has no routes: every line is still locked.
        const bool open = i < cleared.size() && cleared[i] != kStageClearedTypeNone;
        if (open) {
            // No break after the third memo, since nothing follows it.
            text += std::string(marks[i]) + *memos[i] + (i < 2 ? "\n" : "");
        } else {
            text += std::string(marks[i]) + "???\n\n";
        }
    }
    return text;
}

AlbumStorySceneDTO AlbumService::makeStorySceneDTO(const AlbumStoryDTO& story, AlbumType albumType,
                                                   const std::vector<AlbumStoryDTO>& storyList) {
    AlbumStorySceneDTO dto;
    dto.storyId = story.storyId;
    dto.storyType = story.storyType;
    dto.stageId = story.stageId;
    dto.charaId = story.charaId;
    dto.routeGId = story.routeGId;
    dto.isAfterClearedStory = false;
    dto.isReturnToHome = false;
    dto.albumType = albumType;
    // The whole list is copied, so the page can be shown again after the replay without being
    // computed anew.
    dto.storyList = storyList;
    return dto;
}

bool AlbumService::showsCharaSelectRow(bool cameFromCharaSelect) {
    if (cameFromCharaSelect) {
        return false;
    }
    if (!m_gameData) {
        // Without game data there is no character to test, so the row stays visible.
        return true;
    }
    const CharaDTO current = m_gameData->getCurrentCharaDTO();
    // For a current character of another type the first test is already true and the player row
    // isn't read.
    return current.charaType != 1 || m_gameData->getPlayerCharaInfo(current.charaId).isWatchedLoveED;
}
