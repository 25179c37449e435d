/*
 * Runs the talk readers against small tables that each test writes through its own MasterDatabase,
 * then checks which rows come back, in what order and how their text turns into entity fields. A
 * test writes its tables first and then asks a reader obtained from getInstance(). The readers
 * share base-class queries, so several tests feed the same column layout to different tables.
 * LogCapture counts failure lines by method name, which separates an empty answer that gets logged
 * from one that stays silent.
 */
#include "DataModel/DAO/LoveTalkDAO.h"
#include "DataModel/DAO/LoveTalkDetailDAO.h"
#include "DataModel/DAO/StoryTalkDetailDAO.h"
#include "DataModel/DAO/TalkDAO.h"
#include "DataModel/DAO/TalkDetailDAO.h"
#include "DataModel/DAO/TalkNameDAO.h"
#include "DataModel/DAO/TalkTvDAO.h"
#include "DataModel/DAO/TalkTvDetailDAO.h"
#include "DataModel/DAO/TutorialTalkDAO.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using DB = MasterDatabase;

// Shared by the talk, loveTalk and talkTv tables, so the row literals below are positional and a
// reordering here shifts them. rarity is stored as text although the entity carries it as a float.
const DB::Columns kTalkColumns = {{"talkId", DB::kKey},       {"stageId", DB::kInt}, {"charaId", DB::kInt},
                                  {"routeGId", DB::kInt},     {"rarity", DB::kText}, {"type", DB::kText},
                                  {"unlock_STime", DB::kText}};

// Shared by the four detail tables. It has no choice_a column on purpose of the sorting test,
// which expects an empty string for a column the table lacks.
const DB::Columns kDetailColumns = {
    {"talkDetailId", DB::kInt}, {"routeGId", DB::kInt},   {"routeId", DB::kText},       {"word", DB::kText},
    {"gender", DB::kInt},       {"talkNameId", DB::kInt}, {"charaScaleRate", DB::kReal}};

// Reduces talks to (stageId, charaId) pairs so that expectations don't depend on row order. A set
// also merges duplicates, so a row returned twice would not show up through this helper.
std::set<std::pair<int, int>> stageCharaPairs(const std::vector<TalkEntity>& talks) {
    std::set<std::pair<int, int>> pairs;
    for (const TalkEntity& talk : talks) {
        pairs.insert({talk.stageId, talk.charaId});
    }
    return pairs;
}

} // namespace

// The value 99 in stageId or charaId works as a wildcard for both getEntityDataById overloads. The
// nine rows have nine different pairs, so a pair in an expectation identifies exactly one row.
TEST(TalkBaseDAO, StageAndCharacterQueriesIncludeThe99Rows) {
    DB db;
    ASSERT_TRUE(db.write("talk", kTalkColumns,
                         {{"1", "4", "5", "10", "1", "math", ""},
                          {"2", "99", "5", "11", "1", "", ""},
                          {"3", "4", "99", "12", "1", "", ""},
                          {"4", "99", "99", "13", "1", "", ""},
                          {"5", "4", "6", "14", "1", "", ""},
                          {"6", "6", "5", "15", "1", "", ""},
                          {"7", "6", "99", "16", "1", "", ""},
                          {"8", "7", "5", "17", "1", "", ""},
                          {"9", "0", "5", "18", "1", "", ""}}));
    TalkDAO* dao = TalkDAO::getInstance();
    // A row matches when its charaId is 5 or 99 and its stageId is 4 or 99, which gives rows 1 to
    // 4. Row 5 drops out on character 6, rows 6 to 9 on their stage.
    EXPECT_EQ(stageCharaPairs(dao->getEntityDataById(5, 4)),
              (std::set<std::pair<int, int>>{{4, 5}, {99, 5}, {4, 99}, {99, 99}}));
    // Stage 0 is left out; the stage-99 rows always come along.
    EXPECT_EQ(stageCharaPairs(dao->getEntityDataById(5, std::vector<int>{0, 4, 6})),
              (std::set<std::pair<int, int>>{{4, 5}, {4, 99}, {6, 5}, {6, 99}, {99, 5}, {99, 99}}));
    // An empty stage list still yields the stage-99 rows, here rows 2 and 4; it means neither "no
    // rows" nor "no stage filter".
    EXPECT_EQ(stageCharaPairs(dao->getEntityDataById(5, std::vector<int>{})),
              (std::set<std::pair<int, int>>{{99, 5}, {99, 99}}));
    // No wildcard here.
    EXPECT_EQ(stageCharaPairs(dao->getAllEntityDataListByCharaId(5, {4, 99})),
              (std::set<std::pair<int, int>>{{6, 5}, {7, 5}, {0, 5}}));
    EXPECT_EQ(dao->getAllEntityDataList().size(), 9u);
}

TEST(TalkBaseDAO, ConvertsRowsAndLogsAnEmptyResult) {
    DB db;
    // Written to loveTalk and read through LoveTalkDAO, so this also shows the base-class query
    // running on the derived reader's own table.
    ASSERT_TRUE(db.write("loveTalk", kTalkColumns, {{"1", "4", "5", "10", "0.5", "history", "10:00"}}));
    LoveTalkDAO* dao = LoveTalkDAO::getInstance();
    const std::vector<TalkEntity> talks = dao->getEntityDataById(5, 4);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].talkId, 1);
    EXPECT_EQ(talks[0].routeGId, 10);
    EXPECT_FLOAT_EQ(talks[0].rarity, 0.5f);
    EXPECT_EQ(talks[0].type, "history");
    EXPECT_EQ(talks[0].unlock_STime, "10:00");

    // A record without a rarity field has to convert without failing and give 0.
    TalkEntity noRarity;
    dao->covertToEntity({{"talkId", "3"}}, noRarity);
    EXPECT_FLOAT_EQ(noRarity.rarity, 0.0f);

    // Starts after the successful read, so the count covers the two queries below. Both overloads
    // log under the same method name, hence 2.
    LogCapture log;
    EXPECT_TRUE(dao->getEntityDataById(1, 1).empty());
    EXPECT_TRUE(dao->getEntityDataById(1, std::vector<int>{1}).empty());
    EXPECT_EQ(log.failuresIn("getEntityDataById"), 2);
}

// The stage comes from talkTv whichever reader is asked: the lowest stageId the character has
// there is looked up first, then the reader's own table is searched for that stage. Character 5
// has talkTv stages 6 and 4, so stage 4 is used.
TEST(TalkBaseDAO, EventTalksComeFromTheCharactersLowestTvStage) {
    DB db;
    ASSERT_TRUE(db.write("talkTv", kTalkColumns,
                         {{"1", "6", "5", "10", "1", "", ""},
                          {"2", "4", "5", "11", "1", "", ""},
                          {"3", "2", "6", "12", "1", "", ""}}));
    ASSERT_TRUE(db.write("loveTalk", kTalkColumns,
                         {{"1", "4", "5", "20", "1", "", ""},
                          {"2", "6", "5", "21", "1", "", ""},
                          {"3", "4", "6", "22", "1", "", ""}}));
    const std::vector<TalkEntity> tv = TalkTvDAO::getInstance()->getEventTalkTvEntityDataById(5);
    ASSERT_EQ(tv.size(), 1u);
    EXPECT_EQ(tv[0].routeGId, 11);
    // Of the two loveTalk rows for character 5, the one at stage 4 (route group 20) is taken and
    // the one at stage 6 is left.
    const std::vector<TalkEntity> love = LoveTalkDAO::getInstance()->getEventTalkTvEntityDataById(5);
    ASSERT_EQ(love.size(), 1u);
    EXPECT_EQ(love[0].routeGId, 20);
    LogCapture log;
    // loveTalk does hold a row for character 6, at stage 4. Taking the minimum from loveTalk
    // itself would return it, so the empty result proves that the stage came from talkTv.
    EXPECT_TRUE(LoveTalkDAO::getInstance()->getEventTalkTvEntityDataById(6).empty()); // talkTv says stage 2
    EXPECT_EQ(log.failuresIn("getEventTalkTvEntityDataById"), 1);
}

TEST(TalkDetailBaseDAO, LinesOfARouteGroupComeSortedById) {
    DB db;
    // Stored in the order 3, 1, 9, 2 so that table order can't pass for sorted order. Row 9
    // belongs to route group 8 and must be filtered out, leaving three lines.
    const std::vector<std::vector<std::string>> rows = {{"3", "7", "R.A", "third", "1", "2", "1.25"},
                                                        {"1", "7", "R", "first", "5", "1", "1"},
                                                        {"9", "8", "R", "other group", "0", "0", "1"},
                                                        {"2", "7", "12", "second", "0", "1", "0"}};
    for (const char* table : {"talk_detail", "loveTalk_detail", "talkTv_detail", "story_talkDetail"}) {
        ASSERT_TRUE(db.write(table, kDetailColumns, rows));
    }
    TalkDetailBaseDAO* readers[] = {TalkDetailDAO::getInstance(), LoveTalkDetailDAO::getInstance(),
                                    TalkTvDetailDAO::getInstance(), StoryTalkDetailDAO::getInstance()};
    // Goes through the base pointer, so the four readers are held to identical results; the table
    // name in the message tells which one failed.
    for (TalkDetailBaseDAO* reader : readers) {
        std::vector<TalkDetailDTO> lines;
        reader->getTalkDetailDataList(7, TalkDetailDTO::kTalkSceneStory, lines);
        ASSERT_EQ(lines.size(), 3u) << reader->getDAO()->getTableName();
        EXPECT_EQ(lines[0].word, "first");
        EXPECT_EQ(lines[1].word, "second");
        EXPECT_EQ(lines[2].word, "third");
        EXPECT_EQ(lines[0].gender, 5);
        EXPECT_EQ(lines[2].routeId, "R.A");
        // routeIdNo is the numeric reading of routeId: "12" gives 12, while "R.A" has no leading
        // number and gives 0.
        EXPECT_EQ(lines[2].routeIdNo, 0);
        EXPECT_EQ(lines[1].routeId, "12");
        EXPECT_EQ(lines[1].routeIdNo, 12);
        EXPECT_FLOAT_EQ(lines[2].charaScaleRate, 1.25f);
        // The scene is not a column; it is the argument of the call, stamped on the returned
        // lines.
        EXPECT_EQ(lines[2].talkScene, TalkDetailDTO::kTalkSceneStory);
        EXPECT_FALSE(lines[2].isSelect_a || lines[2].isSelect_b);
        EXPECT_EQ(lines[0].choice_a, ""); // a column the table lacks
    }
}

TEST(TalkDetailBaseDAO, AnEmptyRouteGroupIsLoggedAndLeavesTheListAlone) {
    DB db;
    // The table has a row in group 7, so the empty answer for group 99 comes from the filter and
    // not from a missing table.
    ASSERT_TRUE(db.write("talk_detail", kDetailColumns, {{"1", "7", "R", "x", "0", "0", "1"}}));
    std::vector<TalkDetailDTO> lines(2);
    // The ids run downwards, 5 then 4, so sorting the list although nothing was found would swap
    // them and fail the check below.
    lines[0].talkDetailId = 5;
    lines[1].talkDetailId = 4;
    LogCapture log;
    TalkDetailDAO::getInstance()->getTalkDetailDataList(99, TalkDetailDTO::kTalkSceneQuiz, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].talkDetailId, 5);
    EXPECT_EQ(log.failuresIn("getTalkDetailDataList"), 1);
}

// The last argument of getEntityDataById chooses the source: false searches the list kept in
// memory, true reads the table again first.
TEST(TalkNameDAO, FindsSpeakersInItsKeptList) {
    DB db;
    const DB::Columns columns = {{"talkNameId", DB::kKey}, {"name", DB::kText}};
    ASSERT_TRUE(db.write("talkName", columns, {{"1", "Hero"}, {"2", "Teacher"}}));
    TalkNameDAO* dao = TalkNameDAO::getInstance();
    TalkNameEntity out;
    dao->getEntityDataById(2, out, false);
    EXPECT_EQ(out.name, "Teacher");
    dao->getEntityDataById(3, out, false);
    // An unknown id leaves the output entity untouched, so it still holds the speaker of the
    // previous lookup.
    EXPECT_EQ(out.talkNameId, 2);
    ASSERT_TRUE(db.write("talkName", columns, {{"3", "Rival"}}));
    dao->getEntityDataById(3, out, false);
    // Id 3 is in the table by now, but the kept list predates it, so a lookup without a reload
    // still misses.
    EXPECT_EQ(out.talkNameId, 2);
    dao->getEntityDataById(3, out, true);
    EXPECT_EQ(out.name, "Rival");
}

// Unlike the detail readers, this one doesn't sort: ids 3 and 1 of group 1 come back in the order
// they were written.
TEST(TutorialTalkDAO, KeepsTheTablesOrderAndAppends) {
    DB db;
    ASSERT_TRUE(db.write("tutorialTalk",
                         {{"id", DB::kInt},
                          {"routeGId", DB::kInt},
                          {"routeId", DB::kText},
                          {"word", DB::kText},
                          {"gender", DB::kInt},
                          {"talkNameId", DB::kInt},
                          {"voicePath", DB::kText}},
                         {{"3", "1", "R.1", "c", "1", "2", "v_c"},
                          {"1", "1", "R", "a", "0", "1", ""},
                          {"2", "2", "R", "other", "0", "1", ""}}));
    // One entry is present beforehand, so appending two lines gives 3 and the new ones sit at
    // index 1 and 2. Replacing the list would give 2.
    std::vector<TutorialTalkEntity> lines(1);
    LogCapture log;
    TutorialTalkDAO::getInstance()->getTutorialTalkEntityList(1, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].id, 3);
    EXPECT_EQ(lines[1].voicePath, "v_c");
    EXPECT_EQ(lines[2].id, 1);
    TutorialTalkDAO::getInstance()->getTutorialTalkEntityList(5, lines);
    EXPECT_EQ(lines.size(), 3u);
    // A group without lines is normal for this reader: the list stays as it was and nothing is
    // logged.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST(TalkDAO, DeveloperMenuListsPairsAndQuestionLines) {
    DB db;
    ASSERT_TRUE(db.write("talk", kTalkColumns,
                         {{"1", "4", "5", "20", "1", "", ""},
                          {"2", "4", "5", "10", "1", "", ""},
                          {"3", "4", "5", "30", "1", "", ""},
                          {"4", "6", "5", "40", "1", "", ""}}));
    // Question lines are the ones with gender 5. Group 30 has a line with routeId "R" but gender
    // 1, so it must not be listed, and group 10 must give its question rather than its answer.
    ASSERT_TRUE(db.write("talk_detail", kDetailColumns,
                         {{"1", "10", "R", "Q ten", "5", "0", "1"},
                          {"2", "10", "R.1", "answer", "1", "0", "1"},
                          {"3", "20", "R", "Q twenty", "5", "0", "1"},
                          {"4", "30", "R", "no question", "1", "0", "1"}}));
    const auto pairs = TalkDAO::getInstance()->getTalkDebugMenuList();
    const std::set<std::pair<int, int>> distinct(pairs.begin(), pairs.end());
    // Four talk rows make two distinct pairs. The size is checked on the returned list as well as
    // on the set, since the set alone would hide repeated pairs.
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(distinct, (std::set<std::pair<int, int>>{{4, 5}, {6, 5}}));
    const auto questions = TalkDAO::getInstance()->getTalkDetailDebugMenuList(5, 4);
    ASSERT_EQ(questions.size(), 2u);
    // Group 10 comes before group 20 although the talk rows list 20 first.
    EXPECT_EQ(questions[0], std::make_pair(10, std::string("Q ten")));
    EXPECT_EQ(questions[1], std::make_pair(20, std::string("Q twenty")));
}

TEST(TalkReaders, EmptyTablesGiveEmptyListsAndLogs) {
    DB db;
    ASSERT_TRUE(db.writeEmpty("talk", kTalkColumns));
    ASSERT_TRUE(db.writeEmpty("talkName", {{"talkNameId", DB::kKey}, {"name", DB::kText}}));
    LogCapture log;
    EXPECT_TRUE(TalkDAO::getInstance()->getAllEntityDataList().empty());
    EXPECT_TRUE(TalkNameDAO::getInstance()->getAllEntityDataList(false)->empty());
    // Two different readers log under the same method name, so the count is 2.
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 2);
    TalkNameEntity name;
    TalkNameDAO::getInstance()->getEntityDataById(1, name, false);
    // The -1 is the entity's initial id, left in place because the lookup found nothing.
    EXPECT_EQ(name.talkNameId, -1);
    EXPECT_TRUE(TalkDAO::getInstance()->getTalkDetailDebugMenuList(5, 4).empty()); // no talk_detail table
}
