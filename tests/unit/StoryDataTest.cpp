/*
 * Checks how StoryData picks stories from the master table and how it records what the player has
 * watched and chosen. Each test fills a GameWorld with master rows, loads it, and then works
 * through the StoryData singleton and the player DAOs behind it. The tests cover choosing a story
 * by stage and ending, keeping watched marks and choices across a restart, putting saved choices
 * onto talk lines, and opening the two special stories.
 */
#include "Data/StoryData.h"
#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace {

// Rows with charaId 0 serve stories that belong to no single character. Character 2 has two
// endings on stage 9 and two "C" rows, and character 3 has rows of the same types, so a lookup
// that ignored the character would find too much.
void writeStories(GameWorld& world) {
    world.table("story", {"storyId", "storyType", "stageId", "charaId", "routeGId"},
                {{"1", "P", "1", "0", "100"},
                 {"2", "Z", "0", "0", "101"},
                 {"3", "S3", "3", "2", "102"},
                 {"4", "S4", "4", "2", "103"},
                 {"13", "S13", "13", "2", "104"},
                 {"20", "F_ED", "9", "2", "105"},
                 {"21", "L_ED", "9", "2", "106"},
                 {"22", "F_ED", "9", "3", "107"},
                 {"30", "NV_ED", "11", "0", "108"},
                 {"31", "NV_FLAG", "12", "0", "109"},
                 {"32", "ALL", "14", "0", "110"},
                 {"40", "C", "0", "2", "111"},
                 {"41", "C", "0", "3", "112"},
                 {"42", "C", "0", "2", "113"}});
}

// Works on a copy of the character's row and writes it back, so its other columns stay as they
// were. The row has to exist already, which is why the tests call this after world.load().
void setCleared(int charaId, std::vector<StageClearedType> cleared, bool friendED, bool loveED) {
    PlayerCharaDTO row = *PlayerCharaDAO::getInstance()->getDTODataById(charaId, false);
    row.clearedTypes = cleared;
    row.isWatchedFriendED = friendED;
    row.isWatchedLoveED = loveED;
    PlayerCharaDAO::getInstance()->updateData(row, true);
}

} // namespace

TEST(StoryData, EachStageFindsItsStory) {
    GameWorld world;
    world.stage({});
    writeStories(world);
    world.load();
    const auto L = kStageClearedTypeLove;
    const auto F = kStageClearedTypeFriend;
    struct Case {
        int stage;
        std::vector<StageClearedType> cleared;
        int storyId;
    };
    // Stage 9 has two stories for character 2, and the cleared types decide: {L, L, F} gives the
    // friend ending, 20, and {L, L, L} the love ending, 21.
    const Case cases[] = {
        {1, {L, L, L}, 1},   {3, {L, L, L}, 3},   {4, {L, L, L}, 4},    {13, {L, L, L}, 13},
        {5, {L, L, L}, -1}, // the character has no story there
        {9, {L, L, F}, 20},  {9, {L, L, L}, 21},  {11, {F, F, F}, 30},  {12, {F, F, F}, 31},
        {14, {F, F, F}, 32}, {2, {F, F, F}, 777}, {16, {F, F, F}, 777}, // left as it was
    };
    StoryData* stories = StoryData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        setCleared(2, c.cleared, false, false);
        StoryEntity out;
        // A preset id tells two outcomes apart: a failed lookup writes -1, while a stage without
        // story handling leaves the record untouched.
        out.storyId = 777;
        stories->getStoryData(2, c.stage, out);
        EXPECT_EQ(out.storyId, c.storyId);
    }
    StoryDTO current;
    GameWorld::Row player = {{"charaId", "2"}, {"stageId", "4"}};
    // Loads again with a player on stage 4 as character 2, because the current story is looked up
    // from the player's own data. The fourth row matches, with route group 103.
    world.load(player);
    stories->getCurrentStageStoryData(current);
    EXPECT_EQ(current.storyId, 4);
    EXPECT_EQ(current.routeGId, 103);

    StoryEntity reset;
    // The reset story is the row of type "Z", which depends on neither stage nor character.
    stories->getResetStoryData(reset);
    EXPECT_EQ(reset.storyId, 2);
    std::vector<int> after;
    for (const StoryEntity& s : stories->getAfterClearedStoryData(2)) {
        after.push_back(s.storyId);
    }
    // Only character 2's "C" rows come back; 41 is of the same type but belongs to character 3.
    EXPECT_EQ(after, (std::vector<int>{40, 42}));
}

TEST(StoryData, WatchedStoriesAndChoicesSurviveARestart) {
    GameWorld world;
    world.stage({});
    writeStories(world);
    world.load();
    StoryData* stories = StoryData::getInstance();

    // First watch: one row, already watched.
    stories->saveWatchedStory(4);
    EXPECT_TRUE(stories->hasWatchedRecord(4, true));
    ASSERT_EQ(stories->getSelectedInfoList(4).size(), 1u);
    // A story watched without any choice is stored under the route "0".
    EXPECT_EQ(stories->getSelectedInfoList(4)[0].routeId, "0");

    // Choices recorded; a later watch marks every row of the story watched without adding one.
    stories->saveSelectedStory(3, 102, "R.1", 0);
    stories->saveSelectedStory(3, 102, "R.2", 1);
    stories->saveSelectedStory(3, 102, "R.3", 2);
    // Takes the watched mark away first, so that the check after saveWatchedStory proves that this
    // call sets it. With false, hasWatchedRecord accepts any row of the story; with true, the row
    // must also be marked watched.
    PlayerStoryDAO::getInstance()->updateToUnWatched({3});
    EXPECT_TRUE(stories->hasWatchedRecord(3, false));
    EXPECT_FALSE(stories->hasWatchedRecord(3, true));
    stories->saveWatchedStory(3);
    EXPECT_TRUE(stories->hasWatchedRecord(3, true));
    EXPECT_EQ(stories->getSelectedInfoList(3).size(), 3u);

    // A restart reads the ids back from the table.
    PlayerStoryDAO::getInstance()->initStoryIds();
    EXPECT_TRUE(stories->hasWatchedRecord(4, true));
    EXPECT_TRUE(stories->hasWatchedRecord(3, true));
    // Story 13 is in the master table but was never played, so it has no record of either kind.
    EXPECT_FALSE(stories->hasWatchedRecord(13, false));
    const std::vector<PlayerStoryEntity> rows = stories->getSelectedInfoList(3);
    ASSERT_EQ(rows.size(), 3u);
    for (const PlayerStoryEntity& row : rows) {
        SCOPED_TRACE(row.routeId);
        // Option 0 sets isSelect_a and option 1 sets isSelect_b. The row for "R.3" was saved with
        // option 2 and has neither flag.
        EXPECT_EQ(row.isSelect_a, row.routeId == "R.1");
        EXPECT_EQ(row.isSelect_b, row.routeId == "R.2");
    }
}

TEST(StoryData, LinesCarryTheSavedChoices) {
    GameWorld world;
    world.stage({});
    writeStories(world);
    // The rows are deliberately out of order, and the expected lines come back by talkDetailId.
    // The row with route group 999 must not appear.
    world.table("story_talkDetail", {"talkDetailId", "routeGId", "routeId", "choice_a"},
                {{"3", "102", "R.2", "はい"},
                 {"1", "102", "R", ""},
                 {"2", "102", "R.1", "いいえ"},
                 {"4", "102", "R.9", "0"},
                 {"5", "999", "R", ""}});
    world.load();
    StoryData* stories = StoryData::getInstance();
    stories->saveSelectedStory(3, 102, "R.1", 0);
    stories->saveSelectedStory(3, 102, "R.2", 1);

    // Reads the lines afresh on each call and reduces each to its route and the letters of its set
    // flags, so "ab" means both options are marked.
    auto flags = [&](const std::string& top) {
        std::vector<TalkDetailDTO> lines;
        stories->getTalkDetail(3, top, 102, TalkDetailDTO::kTalkSceneStory, lines);
        std::vector<std::pair<std::string, std::string>> out;
        for (const TalkDetailDTO& line : lines) {
            out.emplace_back(line.routeId,
                             std::string(line.isSelect_a ? "a" : "") + (line.isSelect_b ? "b" : ""));
        }
        return out;
    };
    typedef std::vector<std::pair<std::string, std::string>> Flags;
    // With "R.1" as the top route, each line shows only the choice saved for its own route. With
    // "R", all four lines carry both flags.
    EXPECT_EQ(flags("R.1"), (Flags{{"R", ""}, {"R.1", "a"}, {"R.2", "b"}, {"R.9", ""}}));
    EXPECT_EQ(flags("R"), (Flags{{"R", "ab"}, {"R.1", "ab"}, {"R.2", "ab"}, {"R.9", "ab"}}));

    // Marking all: both options of every line with a choice ("0" is none).
    stories->updateToAllSelected(3, "R.1", 102, false);
    // "R" has an empty choice and "R.9" has "0", so neither is marked; the other two gain the
    // option they lacked.
    EXPECT_EQ(flags("R.1"), (Flags{{"R", ""}, {"R.1", "ab"}, {"R.2", "ab"}, {"R.9", ""}}));
}

TEST(StoryData, SpecialStoriesWaitForTheEndings) {
    GameWorld world;
    world.stage({});
    writeStories(world);
    world.load();
    StoryData* stories = StoryData::getInstance();
    const auto N = kStageClearedTypeNone;
    for (int id = 1; id <= 7; ++id) {
        // Characters 1 to 6 have seen their friend ending and 7 has not. No one has seen a love
        // ending yet, which still holds back the story for all endings.
        setCleared(id, {N, N, N}, id != 7, false);
    }
    EXPECT_TRUE(stories->isAllFriendEDWatched()) << "character 7 has no friend ending to wait for";
    EXPECT_FALSE(stories->isAllLoveEDWatched());
    EXPECT_TRUE(stories->canPlayFriendFlagStory());
    EXPECT_FALSE(stories->canPlayAllCleaerdEDStory());

    for (int id = 1; id <= 6; ++id) {
        setCleared(id, {N, N, N}, true, true);
    }
    EXPECT_FALSE(stories->isAllLoveEDWatched()) << "character 7's love ending counts";
    // Character 7 needs only the love ending; its friend flag stays false and the story opens all
    // the same.
    setCleared(7, {N, N, N}, false, true);
    EXPECT_TRUE(stories->isAllLoveEDWatched());
    EXPECT_TRUE(stories->canPlayAllCleaerdEDStory());

    // After the whole game is cleared neither plays.
    world.load({{"isAllCleared", "1"}});
    EXPECT_FALSE(stories->canPlayFriendFlagStory());
    EXPECT_FALSE(stories->canPlayAllCleaerdEDStory());
    // Loading with the flag at 0 again keeps the endings set above, so the checks below differ
    // only in the recorded stories.
    world.load({{"isAllCleared", "0"}});

    // Once recorded, never again.
    stories->saveWatchedStory(31);
    EXPECT_FALSE(stories->canPlayFriendFlagStory());
    EXPECT_TRUE(stories->canPlayAllCleaerdEDStory());
    // A saved choice is enough to count as a record; the story need not have been saved through
    // saveWatchedStory.
    stories->saveSelectedStory(32, 110, "R.1", 5);
    EXPECT_FALSE(stories->canPlayAllCleaerdEDStory());
}
