/*
 * Runs AlbumService against small master tables that the tests write themselves and the player
 * tables that SetUp creates, with the device clock held at a fixed time. Master rows go in through
 * MasterDatabase, progress through the player DAOs, and the returned lists are checked for their
 * members, order and copied fields. Several tests then add a story row or move the clock and ask
 * again, which shows that the answers follow the current data. The last two tests call static
 * functions.
 */
#include "Service/AlbumService.h"

#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "engine/DeviceClock.h"
#include "support/MasterDatabase.h"
#include "support/WordTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DB = MasterDatabase;

// 2017-08-01 12:00:00 in Tokyo, and the first second of the next local day.
constexpr std::time_t kNow = 1501556400;
// Twelve hours (43200 s) after kNow. kNextDay - 1 is thus the last second in which something that
// opens on kNextDayDate is still shut.
constexpr std::time_t kNextDay = 1501599600;
// Midnight of this date is kNextDay in Tokyo time, so the tests count on the time zone that the
// test environment sets when TZ isn't defined yet.
constexpr const char* kNextDayDate = "2017/08/02";

// The columns of a story row that the tests vary; writeStories() derives the others from storyId.
// albumOrder is text, so fractions such as 2.5 reach the table as written. An empty unlockSDate or
// unlockStoryIds means no such condition.
struct Story {
    int storyId;
    const char* type;
    int stageId;
    int charaId;
    const char* albumOrder;
    bool isAlbum;
    const char* unlockSDate;
    const char* unlockStoryIds;
};

struct Chara {
    int charaId;
    int charaType;
    int albumOrder;
};

// Tests write the master tables they need, so a table can also be left out on purpose. The player
// tables exist from the start.
class AlbumServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything else, so that no step of the test sees the real time.
        engine::DeviceClock::set(kNow);
        WordTables::nameHandles();
        PlayerCharaDAO::getInstance()->createTable();
        PlayerItemDAO::getInstance()->createTable();
        PlayerStoryDAO::getInstance()->createTable();
    }

    // Derived columns carry the id in different forms: story 12 gets routeGId 712, "title 12" and
    // "hint 12". A value taken from the wrong row or column therefore shows in the checks.
    void writeStories(const std::vector<Story>& stories) {
        std::vector<std::vector<std::string>> rows;
        for (const Story& s : stories) {
            const std::string id = std::to_string(s.storyId);
            rows.push_back({id, s.type, std::to_string(s.stageId), std::to_string(s.charaId), "7" + id,
                            s.albumOrder, s.isAlbum ? "1" : "0", "title " + id, "hint " + id, s.unlockSDate,
                            s.unlockStoryIds});
        }
        // A failed ASSERT in these helpers ends the helper and marks the test as failed, but the
        // test body goes on.
        ASSERT_TRUE(db.write("story",
                             {{"storyId", DB::kKey},
                              {"storyType", DB::kText},
                              {"stageId", DB::kInt},
                              {"charaId", DB::kInt},
                              {"routeGId", DB::kInt},
                              {"albumOrder", DB::kReal},
                              {"isAlbum", DB::kInt},
                              {"title", DB::kText},
                              {"unlockHint", DB::kText},
                              {"unlock_SDate", DB::kText},
                              {"unlock_storyIds", DB::kText}},
                             rows));
    }

    // image_real is derived as well: character 4 gets "real_4".
    void writeCharas(const std::vector<Chara>& charas) {
        std::vector<std::vector<std::string>> rows;
        for (const Chara& c : charas) {
            rows.push_back({std::to_string(c.charaId), std::to_string(c.charaType),
                            std::to_string(c.albumOrder), "real_" + std::to_string(c.charaId)});
        }
        ASSERT_TRUE(db.write("chara",
                             {{"charaId", DB::kKey},
                              {"charaType", DB::kInt},
                              {"albumOrder", DB::kInt},
                              {"image_real", DB::kText}},
                             rows));
    }

    // Stores a character's progress the way GameData does.
    void setPlayerChara(int charaId, std::vector<StageClearedType> cleared, bool friendED, bool loveED) {
        // Works on a copy, so the record that the DAO hands out isn't changed before updateData().
        // The id check below makes sure that the copy really belongs to this character.
        PlayerCharaDTO dto = *PlayerCharaDAO::getInstance()->getDTODataById(charaId, false);
        ASSERT_EQ(dto.charaId, charaId);
        dto.clearedTypes = cleared;
        dto.isWatchedFriendED = friendED;
        dto.isWatchedLoveED = loveED;
        ASSERT_EQ(PlayerCharaDAO::getInstance()->updateData(dto, true), 0);
    }

    // Gives the story a row in the player's table. The tests use such a row to open other stories
    // and album material, and to take a review story off the list of unreleased ones.
    static void recordStory(int storyId) {
        PlayerStoryDAO::getInstance()->add(storyId, 0, "0", false, false);
    }

    // Also checks that index is the position in the returned list, so rows that were filtered out
    // must leave no gaps. EXPECT is used because ASSERT can't return from a function with a
    // result.
    static std::vector<int> storyIds(const std::vector<AlbumStoryDTO>& list) {
        std::vector<int> ids;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].index, static_cast<int>(i)) << "story " << list[i].storyId;
            ids.push_back(list[i].storyId);
        }
        return ids;
    }

    // As a member it is constructed before SetUp() runs, and each test has one of its own.
    DB db;
};

// Expected lists are wrapped in parentheses in the checks, since the commas inside the braces
// would split the macro's arguments.
typedef std::vector<int> Ids;
typedef std::deque<std::string> Names;

} // namespace

TEST_F(AlbumServiceTest, StoryListsSplitCommonAndCharacterStoriesAndFollowTheUnlockState) {
    writeStories({
        {10, "P", 1, 1, "1", true, "", ""},           // the opening carries character 1: log page only
        {11, "N", 4, 1, "3.5", true, "", ""},         //
        {12, "N", 5, 1, "2.5", true, "", ""},         //
        {13, "Z", 6, 1, "0", true, "", ""},           // the reset story is never listed
        {14, "N", 6, 1, "0", false, "", ""},          // not an album story
        {15, "N", 4, 2, "1", true, "", ""},           // another character's
        {16, "ALL", 14, 0, "5", true, "", ""},        //
        {17, "NV_FLAG", 12, 1, "4", true, "", ""},    //
        {18, "N", 7, 1, "3", true, kNextDayDate, ""}, // opens tomorrow
        {19, "Z", 1, 0, "0", true, "", ""},           //
        {20, "N", 8, 1, "0.5", true, "", "12"},       // opens once story 12 has a row
    });
    AlbumService* album = AlbumService::getInstance();
    ASSERT_NE(album, nullptr);

    // Story 12 with order 2.5 comes before 11 with 3.5, against their ids. Story 18 isn't open yet
    // and 20 waits for 12.
    EXPECT_EQ(storyIds(album->getAlbumCharaStoryData(1)), (Ids{12, 11}));
    EXPECT_EQ(storyIds(album->getAlbumStoryData(1, false)), (Ids{12, 11}));
    // Orders 1, 4 and 5 put 17 before 16. Story 17 belongs to character 1 by its id but goes to
    // the log by its type.
    EXPECT_EQ(storyIds(album->getAlbumLogStoryData()), (Ids{10, 17, 16}));
    EXPECT_EQ(storyIds(album->getAlbumStoryData(1, true)), (Ids{10, 17, 16})) << "the log ignores the id";
    // Stories 16 and 19 carry character 0, yet asking for 0 as a character doesn't return them.
    EXPECT_EQ(storyIds(album->getAlbumCharaStoryData(0)), Ids{});
    EXPECT_EQ(storyIds(album->getAlbumCharaStoryData(2)), Ids{15});

    // A fresh call sees the new row and the new time: no list is kept between calls. Any row counts, also
    // one no longer marked watched.
    recordStory(12);
    PlayerStoryDAO::getInstance()->updateToUnWatched({12});
    // One second before midnight: 20 is open through the row of 12 and leads with order 0.5, while
    // 18 is still missing.
    engine::DeviceClock::set(kNextDay - 1);
    EXPECT_EQ(storyIds(album->getAlbumCharaStoryData(1)), (Ids{20, 12, 11}));
    engine::DeviceClock::set(kNextDay);
    const std::vector<AlbumStoryDTO> list = album->getAlbumCharaStoryData(1);
    // At midnight 18 joins, and its order 3 places it between 12 (2.5) and 11 (3.5).
    EXPECT_EQ(storyIds(list), (Ids{20, 12, 18, 11}));

    // Position 1 is story 12. Its stage 5 gives group 1.
    const AlbumStoryDTO& s = list[1];
    EXPECT_TRUE(s.watched);
    EXPECT_EQ(s.storyId, 12);
    EXPECT_EQ(s.storyType, "N");
    EXPECT_EQ(s.stageGroup, kStageGroup1);
    EXPECT_EQ(s.stageId, 5);
    EXPECT_EQ(s.charaId, 1);
    EXPECT_EQ(s.routeGId, 712);
    EXPECT_FLOAT_EQ(s.albumOrder, 2.5f);
    EXPECT_EQ(s.title, "title 12");
    EXPECT_EQ(s.unlockHint, "hint 12");
    // Position 0 is story 20, which has no row of its own; its stage 8 gives group 3. Story 18 at
    // position 2 is on stage 7, which gives group 2.
    EXPECT_FALSE(list[0].watched);
    EXPECT_EQ(list[0].stageGroup, kStageGroup3);
    EXPECT_EQ(list[2].stageGroup, kStageGroup2);
}

TEST_F(AlbumServiceTest, ClearedTypeComesFromTheRouteOfTheStoryStage) {
    writeStories({
        {51, "N", 5, 1, "1", true, "", ""},
        {52, "N", 7, 1, "2", true, "", ""},
        {53, "N", 8, 1, "3", true, "", ""},
        {61, "N", 5, 2, "1", true, "", ""},
        {62, "N", 7, 2, "2", true, "", ""},
        {63, "N", 8, 2, "3", true, "", ""},
        {64, "F_ED", 9, 2, "4", true, "", ""},
        {65, "N", 11, 2, "5", true, "", ""},
        {66, "N", 4, 2, "6", true, "", ""},
        {91, "N", 5, 9, "1", true, "", ""}, // a character without a player row
    });
    // The three entries differ, so a route read from the wrong place changes the result. Character
    // 2 has love everywhere, so a none in its list can come from the stage alone.
    setPlayerChara(1, {kStageClearedTypeFriend, kStageClearedTypeLove, kStageClearedTypeNone}, false, false);
    setPlayerChara(2, {kStageClearedTypeLove, kStageClearedTypeLove, kStageClearedTypeLove}, false, false);

    struct Case {
        int charaId;
        std::vector<StageClearedType> expect;
    };
    // Stages 5, 7 and 8 read entries 0, 1 and 2 of clearedTypes. For character 2 the other stages,
    // 9, 11 and 4, belong to none of these routes and give none; so does character 9, who has no
    // progress to read.
    const Case cases[] = {
        {1, {kStageClearedTypeFriend, kStageClearedTypeLove, kStageClearedTypeNone}},
        {2,
         {kStageClearedTypeLove, kStageClearedTypeLove, kStageClearedTypeLove, kStageClearedTypeNone,
          kStageClearedTypeNone, kStageClearedTypeNone}},
        {9, {kStageClearedTypeNone}},
    };
    for (const Case& c : cases) {
        std::vector<StageClearedType> got;
        for (const AlbumStoryDTO& s : AlbumService::getInstance()->getAlbumCharaStoryData(c.charaId)) {
            got.push_back(s.clearedType);
        }
        EXPECT_EQ(got, c.expect) << "character " << c.charaId;
    }

    // The third route alone, so a swapped index shows.
    setPlayerChara(1, {kStageClearedTypeNone, kStageClearedTypeNone, kStageClearedTypeFriend}, false, false);
    const std::vector<AlbumStoryDTO> list = AlbumService::getInstance()->getAlbumCharaStoryData(1);
    // Fatal, because the positions 0 and 2 are read next.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].clearedType, kStageClearedTypeNone);
    // Story 53 on stage 8 is last in the list and takes the third entry.
    EXPECT_EQ(list[2].clearedType, kStageClearedTypeFriend);
}

TEST_F(AlbumServiceTest, MembersComeByAlbumOrderWithTheirProgressPicturesAndVoices) {
    // Who gets the "E" samples: type 1 after the friend ending, every other type after the love ending.
    writeCharas({{1, 0, 3}, {2, 1, 1}, {3, 0, 4}, {4, 1, 2}});
    // Each character has exactly one ending: 1 and 2 the friend ending, 3 and 4 the love ending.
    // With types 0 and 1 in both pairs, all four combinations are covered.
    setPlayerChara(1, {kStageClearedTypeNone, kStageClearedTypeNone, kStageClearedTypeNone}, true, false);
    setPlayerChara(2, {kStageClearedTypeNone, kStageClearedTypeNone, kStageClearedTypeNone}, true, false);
    setPlayerChara(3, {kStageClearedTypeNone, kStageClearedTypeNone, kStageClearedTypeNone}, false, true);
    setPlayerChara(4, {kStageClearedTypeLove, kStageClearedTypeNone, kStageClearedTypeFriend}, false, true);
    std::vector<std::vector<std::string>> voices;
    for (int chara = 1; chara <= 4; ++chara) {
        const std::string c = std::to_string(chara);
        // The "E" row goes in first but has the higher id, 22 against 21 for character 2. The
        // expected v2n, v2e is thus the order of the ids and not of insertion.
        voices.push_back({c + "2", c, "E", "v" + c + "e"});
        voices.push_back({c + "1", c, "N", "v" + c + "n"});
    }
    ASSERT_TRUE(db.write(
        "voiceSample",
        {{"id", DB::kKey}, {"charaId", DB::kInt}, {"type", DB::kText}, {"voicePath", DB::kText}}, voices));
    // Going by the checks below, the values are a row id, the character (0 for the log page), the
    // story that opens the material (0 for none), a real image with its order and a still image
    // with its order.
    ASSERT_TRUE(db.writeUnlockMaterial({{"1", "1", "0", "real_b", "2", "", "0"},
                                        {"2", "1", "30", "real_a", "1", "", "0"},
                                        {"3", "1", "31", "", "0", "still_b", "2"},
                                        {"4", "1", "0", "", "0", "still_a", "1"},
                                        {"5", "0", "0", "", "0", "common_a", "1"},
                                        {"6", "0", "30", "", "0", "common_b", "2"}}));

    AlbumService* album = AlbumService::getInstance();
    std::vector<AlbumCharaDTO> members = album->getAlbumCharaData();
    ASSERT_EQ(members.size(), 4u);
    std::vector<int> order;
    std::vector<std::deque<std::string>> voicePaths;
    for (const AlbumCharaDTO& m : members) {
        order.push_back(m.chara.charaId);
        // The progress record must belong to the same character as the master record beside it.
        EXPECT_EQ(m.playerChara.charaId, m.chara.charaId);
        std::deque<std::string> paths;
        for (const VoiceSampleEntity& v : m.voiceSamples) {
            paths.push_back(v.voicePath);
        }
        voicePaths.push_back(paths);
    }
    // The album orders of characters 2, 4, 1 and 3 are 1, 2, 3 and 4. The checks below use these
    // positions, so members[1] is character 4 and members[2] is character 1.
    EXPECT_EQ(order, (Ids{2, 4, 1, 3}));
    EXPECT_EQ(voicePaths[0], (Names{"v2n", "v2e"})) << "type 1 after its friend ending";
    EXPECT_EQ(voicePaths[1], (Names{"v4n"})) << "type 1: the love ending doesn't count";
    EXPECT_EQ(voicePaths[2], (Names{"v1n"})) << "type 0: the friend ending doesn't count";
    EXPECT_EQ(voicePaths[3], (Names{"v3n", "v3e"})) << "type 0 after its love ending";

    EXPECT_EQ(members[1].playerChara.clearedTypes,
              (std::vector<StageClearedType>{kStageClearedTypeLove, kStageClearedTypeNone,
                                             kStageClearedTypeFriend}));
    EXPECT_TRUE(members[1].playerChara.isWatchedLoveED);
    EXPECT_EQ(members[1].chara.image_real, "real_4");
    // Character 4 has no material row, which gives an empty list and doesn't drop the member.
    EXPECT_TRUE(members[1].realImages.empty());

    // Material of story 0 shows from the start; the rest once its story has a row.
    EXPECT_EQ(members[2].realImages, (Names{"real_b"}));
    EXPECT_EQ(members[2].stillImages, (Names{"still_a"}));
    EXPECT_EQ(album->getAlbumLogStillData(), (Names{"common_a"}));
    // Story 30 opens one picture for character 1 and one for the log page. real_a has order 1 and
    // goes ahead of real_b with order 2; still_b keeps waiting for story 31.
    recordStory(30);
    members = album->getAlbumCharaData();
    EXPECT_EQ(members[2].realImages, (Names{"real_a", "real_b"}));
    EXPECT_EQ(members[2].stillImages, (Names{"still_a"}));
    EXPECT_EQ(album->getAlbumLogStillData(), (Names{"common_a", "common_b"}));
    recordStory(31);
    EXPECT_EQ(album->getAlbumCharaData()[2].stillImages, (Names{"still_a", "still_b"}));
}

TEST_F(AlbumServiceTest, ItemsAreTheUnlockedAlbumItemsWithTheirWordsAndOwnership) {
    const DB::Columns itemColumns = {
        {"itemId", DB::kKey}, {"type", DB::kInt},        {"isAlbum", DB::kInt},  {"albumOrder", DB::kReal},
        {"image", DB::kText}, {"image_tape", DB::kText}, {"se_path", DB::kText}, {"unlock_SDate", DB::kText}};
    // Item 2 isn't an album item and item 3 opens on the next day. The orders 0.5, 2 and 3 of the
    // rest give 4, 1, 5.
    ASSERT_TRUE(db.write("item", itemColumns,
                         {{"1", "0", "1", "2", "img1", "tape1", "se1", ""},
                          {"2", "0", "0", "0", "img2", "tape2", "se2", ""},
                          {"3", "1", "1", "1", "img3", "tape3", "se3", kNextDayDate},
                          {"4", "0", "1", "0.5", "img4", "tape4", "se4", ""},
                          {"5", "0", "1", "3", "img5", "tape5", "se5", ""}}));
    // Matched on the decimal text, first row wins; item 4 has no word row.
    ASSERT_TRUE(db.write("word_item",
                         {{"itemId", DB::kText}, {"name", DB::kText}, {"description", DB::kText}},
                         {{"01", "zero-one", "no"},
                          {"5", "five", "fifth"},
                          {"1", "one", "first"},
                          {"1", "one again", "no"},
                          {"3", "three", "third"}}));
    // Item 2 is owned too, yet it stays out of the list: ownership sets a flag and doesn't decide
    // what is shown.
    PlayerItemDAO::getInstance()->add(5);
    PlayerItemDAO::getInstance()->add(2);

    AlbumService* album = AlbumService::getInstance();
    std::vector<AlbumItemDTO> items = album->getAlbumItemData();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].itemId, 4);
    // Without a word row the item is kept and its texts are empty.
    EXPECT_EQ(items[0].name, "");
    EXPECT_EQ(items[0].description, "");
    EXPECT_FALSE(items[0].owned) << "an item not collected is still listed";
    EXPECT_EQ(items[1].itemId, 1);
    EXPECT_EQ(items[1].index, 1);
    EXPECT_EQ(items[1].image, "img1");
    EXPECT_EQ(items[1].image_tape, "tape1");
    EXPECT_EQ(items[1].se_path, "se1");
    EXPECT_EQ(items[1].name, "one");
    EXPECT_EQ(items[1].description, "first");
    EXPECT_EQ(items[2].itemId, 5);
    EXPECT_EQ(items[2].name, "five");
    EXPECT_TRUE(items[2].owned);

    // Once its window opens, item 3 takes the place its albumOrder gives; the word table is read afresh.
    engine::DeviceClock::set(kNextDay);
    // write() replaces the content of the table. Item 1 has no word row afterwards, so its name is
    // empty in the second list.
    ASSERT_TRUE(db.write("word_item",
                         {{"itemId", DB::kText}, {"name", DB::kText}, {"description", DB::kText}},
                         {{"3", "three", "third"}}));
    items = album->getAlbumItemData();
    std::vector<int> ids;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].index, static_cast<int>(i));
        ids.push_back(items[i].itemId);
    }
    // Item 3 has order 1 and moves in between 4 (0.5) and 1 (2), and the indexes are counted anew.
    EXPECT_EQ(ids, (Ids{4, 3, 1, 5}));
    EXPECT_EQ(items[1].name, "three");
    EXPECT_EQ(items[2].name, "");
}

TEST_F(AlbumServiceTest, CharaSelectShowsTheStoryThatOpensEachRoute) {
    // Stages decide here: group 1 looks at stage 5, group 2 at 7, group 3 at 8 and group 4 at 11.
    // A type 1 character is sent to stage 11 for group 1 as well.
    writeStories({
        {50, "N", 5, 1, "1.5", true, "", ""},
        {70, "N", 7, 1, "2", false, "", ""}, // neither the album flag nor the window is asked
        {80, "N", 8, 1, "3", true, kNextDayDate, ""},
        {110, "NV_ED", 11, 0, "4", true, "", ""},
        {52, "N", 5, 2, "1", true, "", ""},
    });
    recordStory(50);
    // charaType keeps its default and is treated as not being type 1.
    CharaDTO normal;
    normal.charaId = 1;
    CharaDTO typeOne;
    typeOne.charaId = 2;
    typeOne.charaType = 1;
    CharaDTO without;
    without.charaId = 3;

    struct Case {
        StageGroup group;
        const CharaDTO* chara;
        int storyId;
    };
    // typeOne gets story 110 although story 52 lies on stage 5 for that character. Character 3 has
    // no story on stage 7, and groups without a route, even a value outside the enum, give a
    // record with id -1.
    const Case cases[] = {
        {kStageGroup1, &normal, 50}, {kStageGroup1, &typeOne, 110}, {kStageGroup2, &normal, 70},
        {kStageGroup3, &normal, 80}, {kStageGroup4, &normal, 110},  {kStageGroupNone, &normal, -1},
        {kStageGroup5, &normal, -1}, {kStageGroup2, &without, -1},  {static_cast<StageGroup>(9), &normal, -1},
    };
    AlbumService* album = AlbumService::getInstance();
    for (const Case& c : cases) {
        const AlbumStoryDTO s = album->getDisplayInfoForCharaSelect(c.group, *c.chara);
        EXPECT_EQ(s.storyId, c.storyId) << "group " << c.group << " character " << c.chara->charaId;
        // Group and character are those that were asked for: story 110 has character 0 in its row
        // and is returned with 1 or 2. If nothing is found, both stay at none and 0.
        EXPECT_EQ(s.stageGroup, c.storyId > 0 ? c.group : kStageGroupNone);
        EXPECT_EQ(s.charaId, c.storyId > 0 ? c.chara->charaId : 0);
    }

    const AlbumStoryDTO s = album->getDisplayInfoForCharaSelect(kStageGroup1, normal);
    EXPECT_EQ(s.storyType, "N");
    EXPECT_EQ(s.title, "title 50");
    EXPECT_EQ(s.unlockHint, "hint 50");
    EXPECT_EQ(s.routeGId, 750);
    EXPECT_FLOAT_EQ(s.albumOrder, 1.5f);
    // These fields aren't filled in for the selection: the row names stage 5 and story 50 was
    // recorded above, yet stageId is 0 and watched is false.
    EXPECT_EQ(s.stageId, 0);
    EXPECT_EQ(s.index, 0);
    EXPECT_FALSE(s.watched);
    EXPECT_EQ(s.clearedType, kStageClearedTypeNone);
}

TEST_F(AlbumServiceTest, ReviewStoriesAreTheUnlockedUnrecordedOnesUntilReleased) {
    writeStories({
        {60, "R", 4, 1, "2", true, "", ""},
        {61, "R", 4, 1, "1", true, "", ""}, // already recorded
        {62, "R", 6, 2, "1", true, kNextDayDate, ""},
        {63, "R", 5, 3, "0.5", false, "", ""}, // album flag and order don't matter
        {64, "N", 4, 1, "1", true, "", ""},
    });
    recordStory(61);
    AlbumService* album = AlbumService::getInstance();
    const std::vector<AlbumStoryDTO> review = album->getUnReleasedReviewStoryData();
    // 60 comes before 63 although their album orders are 2 and 0.5. 62 opens on the next day and
    // 64 isn't of type R.
    EXPECT_EQ(storyIds(review), (Ids{60, 63}));
    ASSERT_EQ(review.size(), 2u);
    EXPECT_EQ(review[1].storyType, "R");
    EXPECT_EQ(review[1].stageId, 5);
    EXPECT_EQ(review[1].charaId, 3);
    EXPECT_EQ(review[1].routeGId, 763);
    EXPECT_FLOAT_EQ(review[1].albumOrder, 0.5f);
    EXPECT_EQ(review[1].title, "title 63");
    // Left empty although the row holds "hint 63"; the group below is none although the story is
    // on stage 5.
    EXPECT_EQ(review[1].unlockHint, "");
    EXPECT_EQ(review[1].stageGroup, kStageGroupNone);
    EXPECT_FALSE(review[1].watched);

    // Records what is listed at this moment. Story 62 isn't open yet and gets no row, so it turns
    // up as unreleased once its day begins.
    album->releaseAllReviewStoryData();
    EXPECT_TRUE(PlayerStoryDAO::getInstance()->hasWatchedRecord(60));
    EXPECT_TRUE(PlayerStoryDAO::getInstance()->hasWatchedRecord(63));
    EXPECT_FALSE(PlayerStoryDAO::getInstance()->hasRecord(62));
    EXPECT_EQ(storyIds(album->getUnReleasedReviewStoryData()), Ids{});
    engine::DeviceClock::set(kNextDay);
    EXPECT_EQ(storyIds(album->getUnReleasedReviewStoryData()), Ids{62});
}

TEST_F(AlbumServiceTest, EmptyMasterTablesGiveEmptyResults) {
    // A key column is all these tables have, so the calls below must cope with no rows and with
    // most columns absent.
    ASSERT_TRUE(db.writeEmpty("chara", {{"charaId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("story", {{"storyId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("item", {{"itemId", DB::kKey}}));
    // unlockMaterial, voiceSample and word_item don't exist at all.
    AlbumService* album = AlbumService::getInstance();
    // Holds as long as no earlier test in the same process sets storySceneDTO on the shared
    // instance.
    EXPECT_EQ(album->storySceneDTO.storyId, -1) << "no replay chosen yet";
    CharaDTO chara;
    chara.charaId = 1;
    EXPECT_TRUE(album->getAlbumCharaData().empty());
    EXPECT_TRUE(album->getAlbumCharaStoryData(1).empty());
    EXPECT_TRUE(album->getAlbumLogStoryData().empty());
    EXPECT_TRUE(album->getAlbumLogStillData().empty());
    EXPECT_TRUE(album->getAlbumItemData().empty());
    EXPECT_TRUE(album->getUnReleasedReviewStoryData().empty());
    EXPECT_EQ(album->getDisplayInfoForCharaSelect(kStageGroup1, chara).storyId, -1);

    // A character without material or samples still has its member record.
    writeCharas({{1, 0, 1}});
    // The empty chara table has been read above already, so the list is fetched again, with true,
    // before the service is asked for the new row.
    CharaDAO::getInstance()->getAllDTODataList(true);
    const std::vector<AlbumCharaDTO> members = album->getAlbumCharaData();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_TRUE(members[0].realImages.empty());
    EXPECT_TRUE(members[0].stillImages.empty());
    EXPECT_TRUE(members[0].voiceSamples.empty());
}

// The replay record is pure: it needs no tables.
TEST(AlbumServiceReplayTest, ReplayRecordCarriesTheStoryItsTabAndListWithBothFlagsOff) {
    AlbumStoryDTO story;
    story.storyId = 31;
    story.storyType = "S";
    story.stageId = 2;
    story.charaId = 5;
    story.routeGId = 9;
    story.title = "not carried";
    std::vector<AlbumStoryDTO> list(3);
    // The last of three entries alone gets an id, so finding it at position 2 shows that length
    // and order are kept.
    list[2].storyId = 31;

    const AlbumStorySceneDTO dto = AlbumService::makeStorySceneDTO(story, kAlbumTypeLog, list);
    EXPECT_EQ(dto.storyId, 31);
    EXPECT_EQ(dto.storyType, "S");
    EXPECT_EQ(dto.stageId, 2);
    EXPECT_EQ(dto.charaId, 5);
    EXPECT_EQ(dto.routeGId, 9);
    EXPECT_FALSE(dto.isAfterClearedStory);
    EXPECT_FALSE(dto.isReturnToHome);
    EXPECT_EQ(dto.albumType, kAlbumTypeLog);
    ASSERT_EQ(dto.storyList.size(), 3u);
    EXPECT_EQ(dto.storyList[2].storyId, 31);
}

// The type is compared as a whole and with its case: neither "p" nor "PP" counts, and an empty
// type doesn't either.
TEST(AlbumServiceReplayTest, OnlyTypePReplaysThroughTheOpening) {
    const struct {
        const char* type;
        bool viaOpening;
    } cases[] = {{"P", true}, {"p", false}, {"PP", false}, {"ALL", false}, {"", false}, {"NV_FLAG", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AlbumService::replayStartsWithOpening(c.type), c.viaOpening) << c.type;
    }
}
