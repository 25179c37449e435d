/*
 * Tests two sets of rules of GameData: how the player moves between stages, and when an unlock
 * window is open. The stage tests seed a character row and a player row, make one move, and
 * compare the player in memory, the character row and the player row, which are not all saved at
 * the same moment. The unlock tests work from one fixed moment, noon on a Saturday in Tokyo, and
 * step around it to hit exact boundaries. GameWorld supplies the tables and load() returns the
 * game state to act on.
 */
#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "engine/DeviceClock.h"
#include "engine/UserDefault.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr std::time_t T = GameWorld::kNoon; // a Saturday

// Stages 1 to 15 with their default tuning.
void writeStages(GameWorld& world) {
    std::vector<GameWorld::Row> rows;
    for (int id = 1; id <= 15; ++id) {
        rows.push_back({{"stageId", std::to_string(id)}});
    }
    world.stages(rows);
}

// Rewrites a character's row from a copy of its present state, so fields without a parameter keep
// what they had. The two ending flags are among them, and tests that depend on those have to set
// them separately. clearedTypes has three slots, one each for stage groups 1 to 3.
void setCharaRow(int charaId, int stageId, int64_t carePoint, bool watchedSelect,
                 std::vector<StageClearedType> cleared = {kStageClearedTypeNone, kStageClearedTypeNone,
                                                          kStageClearedTypeNone}) {
    PlayerCharaDTO row = *PlayerCharaDAO::getInstance()->getDTODataById(charaId, false);
    row.stageId = stageId;
    row.carePoint = carePoint;
    row.isWatchedCharaSelectStory = watchedSelect;
    row.clearedTypes = cleared;
    PlayerCharaDAO::getInstance()->updateData(row, true);
}

std::string playerColumn(const char* column) {
    return PlayerDAO::getInstance()->getDataById(1)[column];
}

} // namespace

TEST(GameStage, StartStagePicksTheGroupsFirstStageOrResumes) {
    // rowStage, rowCare and watchedSelect describe the character's own row before the call; stage
    // and care are what the player must have after it. If rowStage lies in the chosen group the
    // character resumes: 7 with 300 points in group 2 gives 7 and 300. Otherwise the group's first
    // stage starts with 0 points, so a row on stage 4 gives 6 for group 2.
    struct Case {
        const char* name;
        int chara;
        StageGroup group;
        int rowStage;
        int64_t rowCare;
        // Matters for group 1 when there is no stage to resume: false leads to the select, 3 or 13
        // by charaType, and true to the route's first stage, 4 or 10. A row on stage 5 resumes
        // even with false, so resuming is decided first.
        bool watchedSelect;
        int stage;
        int64_t care;
    };
    // Character 2 is of charaType 1.
    const Case cases[] = {
        {"new, selection story to come", 1, kStageGroup1, 0, 0, false, 3, 0},
        {"type 1, selection story to come", 2, kStageGroup1, 0, 0, false, 13, 0},
        {"group 1 after the selection story", 1, kStageGroup1, 3, 40, true, 4, 0},
        {"type 1 after it", 2, kStageGroup1, 3, 40, true, 10, 0},
        {"type 1 in any other group", 2, kStageGroup3, 0, 0, true, 10, 0},
        {"group 2", 1, kStageGroup2, 4, 40, true, 6, 0},
        {"group 3", 1, kStageGroup3, 0, 0, false, 8, 0},
        {"resume group 2", 1, kStageGroup2, 7, 300, true, 7, 300},
        {"resume group 1 on stage 5", 3, kStageGroup1, 5, 12, false, 5, 12},
        {"group 5 keeps the stage", 1, kStageGroup5, 0, 0, true, 12, 0},
    };
    GameWorld world;
    writeStages(world);
    world.charas({{1, 0}, {2, 1}, {3, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player stands on the friend-flag stage with character 4, which has nothing to save there.
        GameData* game = world.load({{"charaId", "4"}, {"stageId", "12"}, {"carePoint", "77"}});
        // The row is written after load(), so startStage() has to read it at the moment of the
        // call.
        setCharaRow(c.chara, c.rowStage, c.rowCare, c.watchedSelect);
        // One item is placed so that the empty home field checked below is the result of
        // startStage() and not of the load.
        MainSceneItemData::getInstance()->addMainSceneItem(MainSceneItemDTO());

        game->startStage(c.chara, c.group);
        EXPECT_EQ(game->getPlayerInfo().charaId, c.chara);
        EXPECT_EQ(game->getPlayerInfo().stageId, c.stage);
        // The player arrives with 77 points. They must go to the row of character 4 and not follow
        // the player to the new character.
        EXPECT_EQ(game->getPlayerInfo().carePoint, c.care);
        EXPECT_EQ(game->getStage().stageId, c.stage) << "the stage row follows";
        // Saved at once, with an empty home field.
        EXPECT_EQ(playerColumn("stageId"), std::to_string(c.stage));
        EXPECT_EQ(MainSceneItemData::getInstance()->getMainSceneItemNum(), 0);
        EXPECT_EQ(playerColumn("mainSceneItems"), "[]");
        // The stage the player left is written into the old character's row.
        EXPECT_EQ(game->getPlayerCharaInfo(4).stageId, 12);
        EXPECT_EQ(game->getPlayerCharaInfo(4).carePoint, 77);
    }
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("userDefaultSendEventFirstChara"));
}

TEST(GameStage, LeavingFromACharacterSelectKeepsTheOldRow) {
    GameWorld world;
    writeStages(world);
    world.charas({{1, 0}, {3, 0}});
    // Written once, outside the loop, because both passes must leave this row as it is.
    setCharaRow(3, 6, 250, true);
    // 3 and 13 are the two select stages. The player stands there with 5 points, so storing that
    // place on leaving would overwrite the 250 points and stage 6 of the row.
    for (const char* select : {"3", "13"}) {
        SCOPED_TRACE(select);
        GameData* game = world.load({{"charaId", "3"}, {"stageId", select}, {"carePoint", "5"}});
        game->startStage(1, kStageGroup2);
        EXPECT_EQ(game->getPlayerCharaInfo(3).stageId, 6);
        EXPECT_EQ(game->getPlayerCharaInfo(3).carePoint, 250);
    }
    // From a route stage the character's place is kept, and choosing it again resumes there.
    GameData* game = world.load({{"charaId", "1"}, {"stageId", "7"}, {"carePoint", "480"}});
    // Character 3 still has its row on stage 6, which is in group 2, so the player lands on 6. On
    // leaving, stage 7 and its 480 points are stored for character 1, and the second startStage()
    // finds them there.
    game->startStage(3, kStageGroup2);
    EXPECT_EQ(game->getPlayerCharaInfo(1).stageId, 7);
    EXPECT_EQ(game->getPlayerCharaInfo(1).carePoint, 480);
    EXPECT_EQ(game->getPlayerInfo().stageId, 6);
    game->startStage(1, kStageGroup2);
    EXPECT_EQ(game->getPlayerInfo().stageId, 7);
    EXPECT_EQ(game->getPlayerInfo().carePoint, 480);
}

TEST(GameStage, NextStageRecordsTheEndingAndMoves) {
    struct Case {
        int oldStage;
        bool love;
        int next;
        // The slots are filled on leaving certain stages: the first on 5, the second on 7, the
        // third on 8, one stage before that route ends. The love flag decides which type is
        // written, so leaving 5 gives L with it and F without it.
        std::vector<StageClearedType> cleared;
        // Set on leaving a select stage, 3 or 13. startStage() later uses it to skip the selection
        // story.
        bool selectWatched;
        // Leaving 9 marks one of the two endings, chosen by the love flag. Leaving 11 marks both
        // whatever that flag says.
        bool friendED;
        bool loveED;
        // A round is over on leaving 5, 7, 9, 11 or 15. Stage 8 fills its slot without ending the
        // round, and 14 returns to 3 without ending one either.
        bool round;
    };
    const auto N = kStageClearedTypeNone;
    const auto F = kStageClearedTypeFriend;
    const auto L = kStageClearedTypeLove;
    const Case cases[] = {
        {1, false, 3, {N, N, N}, false, false, false, false},
        {2, false, 2, {N, N, N}, false, false, false, false},
        {3, false, 4, {N, N, N}, true, false, false, false},
        {13, false, 10, {N, N, N}, true, false, false, false},
        {4, true, 5, {N, N, N}, false, false, false, false},
        {5, true, 3, {L, N, N}, false, false, false, true},
        {5, false, 3, {F, N, N}, false, false, false, true},
        {6, false, 7, {N, N, N}, false, false, false, false},
        {7, true, 3, {N, L, N}, false, false, false, true},
        {8, true, 9, {N, N, L}, false, false, false, false},
        {9, true, 3, {N, N, N}, false, false, true, true},
        {9, false, 3, {N, N, N}, false, true, false, true},
        {10, false, 11, {N, N, N}, false, false, false, false},
        {11, false, 3, {N, N, N}, false, true, true, true},
        {12, false, 13, {N, N, N}, false, false, false, false},
        {14, false, 3, {N, N, N}, false, false, false, false},
        {15, true, 3, {N, N, N}, false, false, false, true},
        {16, false, 16, {N, N, N}, false, false, false, false},
    };
    GameWorld world;
    writeStages(world);
    world.table("story", {"storyId", "storyType"}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldStage) + (c.love ? " love" : " friend"));
        // All cases use character 2 and each move writes to its row, so the row is put back first.
        // Otherwise a slot or flag from one case would show up in the next.
        setCharaRow(2, c.oldStage, 90, false);
        PlayerCharaDTO row = *PlayerCharaDAO::getInstance()->getDTODataById(2, false);
        // setCharaRow() leaves the two ending flags as they are, so they are cleared here by hand.
        row.isWatchedFriendED = false;
        row.isWatchedLoveED = false;
        PlayerCharaDAO::getInstance()->updateData(row, true);
        // Three used talks and a recovery time 900 seconds ahead are planted so that the end of a
        // round is visible: the count falls to 0 and the time to T. In the other cases both must
        // stay unchanged.
        GameData* game = world.load({{"charaId", "2"},
                                     {"stageId", std::to_string(c.oldStage)},
                                     {"carePoint", "90"},
                                     {"isRoundPlay", "0"},
                                     {"talkCount", "3"},
                                     {"talkRecoverAt", std::to_string(T + 900)}});

        game->setNextStage(2, c.love);
        // The character's row is saved by the move itself, while the player's row, read at the end
        // of the loop, still has the old stage.
        const PlayerCharaDTO saved = *PlayerCharaDAO::getInstance()->getDTODataById(2, true);
        EXPECT_EQ(saved.stageId, c.next);
        EXPECT_EQ(saved.carePoint, 0);
        EXPECT_EQ(saved.clearedTypes, c.cleared);
        EXPECT_EQ(saved.isWatchedCharaSelectStory, c.selectWatched);
        EXPECT_EQ(saved.isWatchedFriendED, c.friendED);
        EXPECT_EQ(saved.isWatchedLoveED, c.loveED);
        const PlayerEntity& player = game->getPlayerInfo();
        EXPECT_EQ(player.stageId, c.next);
        EXPECT_EQ(player.carePoint, 0);
        EXPECT_EQ(player.isRoundPlay, c.round);
        EXPECT_EQ(player.talkCount, c.round ? 0 : 3) << "a finished round gives every talk back";
        EXPECT_EQ(player.talkRecoverAt, c.round ? T : T + 900);
        EXPECT_EQ(playerColumn("stageId"), std::to_string(c.oldStage)) << "the player row waits for a save";
    }
}

TEST(GameStage, SpecialStoriesReplaceTheSelectAfterTheEndings) {
    GameWorld world;
    writeStages(world);
    world.table("story", {"storyId", "storyType", "charaId"}, {{"70", "NV_FLAG", "0"}, {"80", "ALL", "0"}});
    // Every friend ending but character 7's is watched; love endings only where said.
    auto endings = [](bool allLove) {
        // In the base state six characters have their friend ending watched and only character 1
        // the love ending. With allLove all seven have the love ending, which is what the
        // all-cleared story waits for.
        for (int id = 1; id <= 7; ++id) {
            PlayerCharaDTO row = *PlayerCharaDAO::getInstance()->getDTODataById(id, false);
            row.isWatchedFriendED = id != 7;
            row.isWatchedLoveED = allLove || id == 1;
            PlayerCharaDAO::getInstance()->updateData(row, true);
        }
    };
    struct Case {
        const char* name;
        int oldStage;
        bool allLove;
        bool flagRecorded;
        int next;
        // The special stage is given to the player only. The character's own row goes to the
        // select stage 3 in each case, so the character isn't tied to a story that belongs to no
        // route.
        int charaRowStage;
    };
    // Both stories could follow in the second case, and 14 is chosen over 12. In the last case the
    // love endings are still complete, but coming from 14 the player goes to 3; offering the story
    // again there would loop.
    const Case cases[] = {
        {"friend-flag story", 5, false, false, 12, 3},
        {"all-cleared story wins", 7, true, false, 14, 3},
        {"friend flag already seen", 5, false, true, 3, 3},
        {"after the all-cleared story", 14, true, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endings(c.allLove);
        if (c.flagRecorded) {
            // Recording story 70, the friend-flag story, as watched is what stops stage 12 from
            // being chosen.
            PlayerStoryDAO::getInstance()->add(70, 0, "0", false, false);
        }
        GameData* game = world.load({{"charaId", "1"}, {"stageId", std::to_string(c.oldStage)}});
        game->setNextStage(1, true);
        EXPECT_EQ(game->getPlayerInfo().stageId, c.next);
        EXPECT_EQ(game->getPlayerCharaInfo(1).stageId, c.charaRowStage);
    }
}

TEST(GameStage, ReviewIsRequestedWhenARouteEndingComesUp) {
    GameWorld world;
    writeStages(world);
    // The request comes with the move onto the last stage of groups 1 to 3: 4 to 5, 6 to 7 and 8
    // to 9. Neither 10 to 11 nor 3 to 4 asks for it.
    const std::pair<int, bool> cases[] = {{4, true}, {6, true}, {8, true}, {10, false}, {3, false}};
    for (const auto& [from, requested] : cases) {
        SCOPED_TRACE(from);
        GameData* game =
            world.load({{"charaId", "1"}, {"stageId", std::to_string(from)}, {"isRoundPlay", "1"}});
        // The flag is put back on each pass so that a request from the case before can't count for
        // this one.
        game->reviewRequested = false;
        game->setNextStage(1, false);
        EXPECT_EQ(game->reviewRequested, requested);
    }
    // Before any round is over no review is asked.
    GameData* game = world.load({{"charaId", "1"}, {"stageId", "4"}, {"isRoundPlay", "0"}});
    game->reviewRequested = false;
    game->setNextStage(1, false);
    EXPECT_FALSE(game->reviewRequested);
}

TEST(GameStage, StageGroupsOfEveryStage) {
    // The index is the stage id. Ids 0 and 16 lie outside the real stages 1 to 15 and must give no
    // group, as must the select stages 3 and 13 and the special stages 12 and 14.
    const StageGroup groups[] = {
        kStageGroupNone, kStageGroupNone, kStageGroupNone, kStageGroupNone, kStageGroup1,   kStageGroup1,
        kStageGroup2,    kStageGroup2,    kStageGroup3,    kStageGroup3,    kStageGroup4,   kStageGroup4,
        kStageGroupNone, kStageGroupNone, kStageGroupNone, kStageGroup5,    kStageGroupNone};
    // The upper bound is the last index of the table, so an entry added there needs this bound
    // changed too.
    for (int stage = 0; stage <= 16; ++stage) {
        EXPECT_EQ(GameData::getStageGroupFromStageId(stage), groups[stage]) << stage;
    }
}

namespace {

// Local time in Asia/Tokyo on the given day of December 2017 (the 2nd is a Saturday).
std::time_t dec2017(int day, int hour, int minute, int second) {
    // Offsets are counted from T, which is 12:00 on the 2nd. For the 3rd at 0:00:01 that is 86400
    // - 43200 + 1 = 43201 seconds after T. Days of a fixed length are enough, as Tokyo has no
    // clock change.
    return T + (day - 2) * 86400L + (hour - 12) * 3600L + minute * 60L + second;
}

} // namespace

TEST(GameUnlock, EveryTestOfTheWindowAtItsBoundaries) {
    struct Case {
        const char* name;
        std::time_t t;
        CommonUnlockEntity window;
        bool unlocked;
    };
    // Builds a window from pairs of member pointer and value. A field that isn't listed keeps its
    // default, which sets no condition, so each case tests just what it names.
    auto W = [](std::initializer_list<std::pair<std::string CommonUnlockEntity::*, const char*>> fields) {
        CommonUnlockEntity w;
        for (const auto& [field, value] : fields) {
            w.*field = value;
        }
        return w;
    };
    using E = CommonUnlockEntity;
    const Case cases[] = {
        {"no condition", T, W({}), true},
        {"zeros are no condition", T,
         W({{&E::unlock_SDate, "0"}, {&E::unlock_DOW, "0"}, {&E::unlock_storyIds, "0"}}), true},
        // Start date alone: from 00:00:00 local of that day.
        {"start date, the second before", dec2017(1, 23, 59, 59), W({{&E::unlock_SDate, "2017/12/2"}}),
         false},
        {"start date, midnight", dec2017(2, 0, 0, 0), W({{&E::unlock_SDate, "2017/12/2"}}), true},
        {"start date long past", T, W({{&E::unlock_SDate, "2016/8/1"}}), true},
        // End date alone: locked from 23:59:59 of its day.
        {"end date, 23:59:58", dec2017(2, 23, 59, 58), W({{&E::unlock_EDate, "2017/12/2"}}), true},
        {"end date, 23:59:59", dec2017(2, 23, 59, 59), W({{&E::unlock_EDate, "2017/12/2"}}), false},
        // Times alone apply to every day.
        {"start time, before", dec2017(5, 9, 59, 59), W({{&E::unlock_STime, "10:00"}}), false},
        {"start time, on it", dec2017(5, 10, 0, 0), W({{&E::unlock_STime, "10:00"}}), true},
        {"end time, before", dec2017(5, 18, 29, 59), W({{&E::unlock_ETime, "18:30"}}), true},
        {"end time, on it", dec2017(5, 18, 30, 0), W({{&E::unlock_ETime, "18:30"}}), false},
        {"date and time", dec2017(24, 17, 59, 59),
         W({{&E::unlock_SDate, "2017/12/24"}, {&E::unlock_STime, "18:00:00"}}), false},
        {"date and time, on it", dec2017(24, 18, 0, 0),
         W({{&E::unlock_SDate, "2017/12/24"}, {&E::unlock_STime, "18:00:00"}}), true},
        // "*" takes the piece from the time being checked.
        {"every December", T, W({{&E::unlock_SDate, "*/12/1"}, {&E::unlock_EDate, "*/12/31"}}), true},
        {"every 3rd of the month, on the 2nd", T, W({{&E::unlock_SDate, "*/*/3"}}), false},
        {"ended on the 1st of this month", T, W({{&E::unlock_EDate, "*/*/1"}}), false},
        // Days of the week, Saturday being 土.
        {"Saturday", T, W({{&E::unlock_DOW, "土"}}), true},
        {"weekend", T, W({{&E::unlock_DOW, "日,土"}}), true},
        {"Sunday, Monday", T, W({{&E::unlock_DOW, "日,月"}}), false},
        {"Saturday, a second after midnight", dec2017(3, 0, 0, 1), W({{&E::unlock_DOW, "土"}}), false},
        // Versions: an empty or non-positive minimum passes.
        {"version 0", T, W({{&E::android_ver, "0"}}), true},
        {"version 0.0.0", T, W({{&E::android_ver, "0.0.0"}}), true},
        {"ios version is not ours", T, W({{&E::ios_ver, "99.0.0"}}), true},
        // App ids: an unknown row or an app that isn't installed locks; a list without ids doesn't.
        {"app not installed", T, W({{&E::unlock_appId, "1"}}), false},
        {"no such app row", T, W({{&E::unlock_appId, "9"}}), false},
        {"no id listed", T, W({{&E::unlock_appId, ","}}), true},
        // Stories: any watched one unlocks.
        {"no story watched", T, W({{&E::unlock_storyIds, "12,15"}}), false},
        {"story 0 alone", T, W({{&E::unlock_storyIds, "0"}}), true},
        {"no id in the text", T, W({{&E::unlock_storyIds, "x"}}), false},
    };
    GameWorld world;
    world.stage({});
    // Row 1 names an app that the host doesn't report as installed, and id 9 has no row, so the
    // two app cases lock for different reasons.
    world.table("installApp", {"id", "name", "scheme", "pacage"},
                {{"1", "other", "other://", "jp.example.other"}});
    GameData* game = world.load();
    for (const Case& c : cases) {
        EXPECT_EQ(game->isUnlocked(c.t, c.window), c.unlocked) << c.name;
    }

    CommonUnlockEntity stories;
    stories.unlock_storyIds = "12,15";
    // The list "12,15" was locked in the table above. One recorded story of the two opens it, and
    // the record counts without another load().
    PlayerStoryDAO::getInstance()->add(15, 1, "R", false, false);
    EXPECT_TRUE(game->isUnlocked(T, stories)) << "story 15 recorded";
}

TEST(GameUnlock, OfflineKeepsEveryCalendarConditionLocked) {
    GameWorld world;
    world.stage({});
    GameData* game = world.load();
    game->offlineMode = true;
    // Each value is chosen so that the condition is met at T, and the weekday list names all seven
    // days. A locked result can then come only from being offline.
    const std::pair<std::string CommonUnlockEntity::*, const char*> conditions[] = {
        {&CommonUnlockEntity::unlock_STime, "0:00"},
        {&CommonUnlockEntity::unlock_ETime, "23:59"},
        {&CommonUnlockEntity::unlock_SDate, "2000/1/1"},
        {&CommonUnlockEntity::unlock_EDate, "2100/1/1"},
        {&CommonUnlockEntity::unlock_DOW, "日,月,火,水,木,金,土"},
    };
    for (const auto& [field, value] : conditions) {
        CommonUnlockEntity window;
        window.*field = value;
        EXPECT_FALSE(game->isUnlocked(T, window)) << value;
        // The same window is tried online to prove that it is open there, and the mode is set back
        // for the next pass.
        game->offlineMode = false;
        EXPECT_TRUE(game->isUnlocked(T, window)) << value;
        game->offlineMode = true;
    }
    // Being offline locks nothing by itself: a window without conditions stays open.
    EXPECT_TRUE(game->isUnlocked(T, CommonUnlockEntity()));
}

TEST(GameUnlock, NewsListIsUnlockedUnreadAndOrdered) {
    GameWorld world;
    world.stage({});
    // The rows are deliberately out of order. Sorting by infoOrder and then by id gives 3, then 1
    // and 5 from order 2, then 2. Row 4 would follow 3 but is locked on a Saturday.
    world.table("information", {"id", "infoOrder", "title", "unlock_DOW"},
                {{"5", "2", "e", ""},
                 {"1", "2", "a", ""},
                 {"3", "1", "c", ""},
                 {"4", "1", "d", "月"}, // Mondays only
                 {"2", "3", "b", ""}});
    GameData* game = world.load();
    // Returns just the ids in list order, so one comparison covers both the selection and the
    // sorting.
    auto ids = [&](bool unreadOnly) {
        std::vector<InformationEntity> out;
        game->getInformationList(out, unreadOnly);
        std::vector<int> list;
        for (const InformationEntity& row : out) {
            list.push_back(row.id);
        }
        return list;
    };
    EXPECT_EQ(ids(false), (std::vector<int>{3, 1, 5, 2}));
    // Reading notice 1 takes it out of the unread list only; the full list keeps it in its old
    // place.
    game->updateToAlreadyReadInformation(1);
    EXPECT_EQ(ids(true), (std::vector<int>{3, 5, 2}));
    EXPECT_EQ(ids(false), (std::vector<int>{3, 1, 5, 2}));
    // 4 has a row but is closed today, and 8 has no row at all; both count as locked.
    EXPECT_TRUE(game->isUnlockedInformation(3));
    EXPECT_FALSE(game->isUnlockedInformation(4));
    EXPECT_FALSE(game->isUnlockedInformation(8));
}
