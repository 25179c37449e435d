/*
 * Checks how talks are drawn by weight from the master tables, and how quiz answers are summed up.
 * A draw takes the rows for a character and stage, leaves out excluded route groups, drops locked
 * rows and picks one by rarity; TalkData, LoveTalkData and TalkTvData differ in how they treat
 * offline play and an empty result. Randomness comes through RandomSource, whose seed source the
 * tests replace, so the results repeat from run to run. Whoever replaces that source must put it
 * back, because it is shared by all the tests.
 */
#include "Data/TalkData.h"
#include "Data/GameData.h"
#include "Data/LoveTalkData.h"
#include "Data/TalkTvData.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "Utils/RandomSource.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

const std::vector<std::string> kTalkColumns = {"talkId",       "stageId",    "charaId",      "routeGId",
                                               "rarity",       "type",       "unlock_STime", "unlock_DOW",
                                               "unlock_appId", "android_ver"};

// Character 1 on stage 4, at noon on a Saturday.
const std::vector<std::vector<std::string>> kTalks = {
    {"1", "4", "1", "10", "1", "D", "", "", "", ""},
    {"2", "4", "1", "11", "1", "D", "", "月", "", ""},    // Mondays only: locked
    {"3", "4", "1", "12", "0", "D", "", "", "", ""},      // no weight
    {"4", "99", "1", "13", "3", "F", "", "", "", ""},     // every stage
    {"5", "4", "99", "14", "1", "F", "", "", "", ""},     // every character
    {"6", "4", "2", "15", "1", "C", "", "", "", ""},      // another character
    {"7", "5", "1", "16", "1", "C", "", "", "", ""},      // another stage
    {"8", "4", "1", "17", "1", "M", "10:00", "", "", ""}, // timed, open at noon
};

// The routes drawn over many fixed seeds.
std::map<int, int> draws(const std::function<int()>& draw, int n = 600) {
    uint32_t seed = 0;
    RandomSource::setSeedSourceForTesting([&seed] { return seed++; });
    std::map<int, int> routes;
    for (int i = 0; i < n; ++i) {
        ++routes[draw()];
    }
    // The installed source refers to the local seed, so it has to be removed before this function
    // returns.
    RandomSource::setSeedSourceForTesting(nullptr);
    return routes;
}

// Drops the counts, for checks where it matters only which results can occur.
std::set<int> keys(const std::map<int, int>& counts) {
    std::set<int> out;
    for (const auto& [key, count] : counts) {
        out.insert(key);
    }
    return out;
}

} // namespace

TEST(TalkData, DrawsNeverPickExcludedLockedOrWeightlessTalks) {
    GameWorld world;
    world.stage({});
    world.table("talk", kTalkColumns, kTalks);
    world.load();
    TalkData* talks = TalkData::getInstance();

    const std::map<int, int> all = draws([&] { return talks->getNextTalkEntity(1, 4).routeGId; });
    EXPECT_EQ(keys(all), (std::set<int>{10, 13, 14, 17}));
    // Four rows can be drawn, with weights 1, 3, 1 and 1, so route group 13 should come up in 3 of
    // 6 draws. The margin of 0.07 allows for a sample of 600.
    EXPECT_NEAR(all.at(13) / 600.0, 0.5, 0.07) << "rarity is the weight";

    EXPECT_EQ(keys(draws([&] {
                  return talks->getNextTalkEntity(1, 4, {10, 13}).routeGId;
              })),
              (std::set<int>{14, 17}));
    // Excluding every row draws from all of them again.
    EXPECT_EQ(keys(draws([&] {
                  return talks->getNextTalkEntity(1, 4, {10, 11, 12, 13, 14, 17}).routeGId;
              })),
              (std::set<int>{10, 13, 14, 17}));
    // Several stages at once.
    EXPECT_EQ(keys(draws([&] {
                  // Route group 16 belongs to stage 5 and can only appear because both stages are
                  // searched; 13 comes from the row for every stage.
                  return talks->getNextTalkEntity(1, std::vector<int>{4, 5}, {10, 14, 17}).routeGId;
              })),
              (std::set<int>{13, 16}));

    // Offline the timed talk gives way to the others.
    GameData::getInstance()->offlineMode = true;
    EXPECT_EQ(keys(draws([&] { return talks->getNextTalkEntity(1, 4).routeGId; })),
              (std::set<int>{10, 13, 14}));

    // The same seed gives the same talk.
    RandomSource::setSeedSourceForTesting([] { return 42u; });
    const int first = talks->getNextTalkEntity(1, 4).talkId;
    EXPECT_EQ(talks->getNextTalkEntity(1, 4).talkId, first);
    RandomSource::setSeedSourceForTesting(nullptr);
}

TEST(TalkData, NothingToDrawGivesTheEmptyRecordWithALogLine) {
    GameWorld world;
    world.stage({});
    world.table("talk", kTalkColumns,
                {{"1", "4", "1", "10", "1", "D", "10:00", "", "", ""},
                 {"2", "4", "1", "11", "2", "D", "11:00", "", "", ""},
                 {"3", "6", "1", "12", "0", "D", "", "", "", ""}});
    GameData* game = world.load();
    TalkData* talks = TalkData::getInstance();
    LogCapture log;

    // Offline with only timed talks: kept for the draw, then all locked.
    game->offlineMode = true;
    EXPECT_EQ(talks->getNextTalkEntity(1, 4).talkId, -1);
    // A failed pick returns a record with id -1 and leaves one log line under the name of the
    // function that draws.
    EXPECT_EQ(log.failuresIn("getRouteIdFromTalkEntityList"), 1);
    game->offlineMode = false;
    // Back online, both talks are open at noon, so the same rows give a result. This shows that
    // offline mode alone had locked them.
    EXPECT_NE(talks->getNextTalkEntity(1, 4).talkId, -1);

    // Only weightless talks.
    log.clear();
    EXPECT_EQ(talks->getNextTalkEntity(1, 6).talkId, -1);
    EXPECT_EQ(log.failuresIn("getRouteIdFromTalkEntityList"), 1);
    // No rows at all.
    EXPECT_EQ(talks->getNextTalkEntity(3, 4, {10}).talkId, -1);
}

TEST(TalkData, TutorialTalkIsTheSmallestRouteGroup) {
    GameWorld world;
    world.stage({});
    world.table("talk", kTalkColumns,
                {{"1", "2", "1", "30", "1", "D", "", "月", "", ""},
                 {"2", "2", "1", "21", "0", "D", "", "", "", ""},
                 {"3", "2", "1", "25", "5", "D", "", "", "", ""}});
    world.load();
    // Talk 2 wins with route group 21, although its weight of 0 would keep it out of a draw and it
    // is not the first row.
    EXPECT_EQ(TalkData::getInstance()->getTutorialTalkEntity(1, 2).talkId, 2) << "no unlock test, no draw";
    EXPECT_EQ(TalkData::getInstance()->getTutorialTalkEntity(1, 3).talkId, -1);
}

TEST(TalkData, QuizSummaryPerCategory) {
    GameWorld world;
    world.stage({});
    world.table("talk", kTalkColumns,
                {{"1", "4", "1", "10", "1", "D", "", "", "", ""},
                 {"2", "4", "1", "11", "1", "D", "", "", "", ""},
                 {"3", "4", "1", "12", "1", "D", "", "", "", ""},
                 {"4", "4", "1", "13", "1", "D", "", "", "", ""},
                 {"5", "4", "1", "14", "1", "D", "10:00", "", "", ""},   // timed: not in the log
                 {"6", "4", "1", "15", "1", "D", "", "", "2", ""},       // behind an app
                 {"7", "4", "1", "16", "1", "D", "", "", "", "999.0.0"}, // a later version
                 {"8", "4", "1", "17", "1", "S", "", "", "", ""},
                 {"9", "4", "1", "18", "1", "X", "", "", "", ""}}); // not a quiz category
    world.load();
    TalkData* talks = TalkData::getInstance();
    talks->updateQuizResult(1, true);
    talks->updateQuizResult(2, false);
    // Talk 3 goes wrong, right, wrong. It counts once as answered and stays correct, since a later
    // mistake does not take the mark back.
    talks->updateQuizResult(3, false);
    talks->updateQuizResult(3, true);
    talks->updateQuizResult(3, false); // once correct, stays correct
    // Answers to talks 5 and 6 are stored, but those talks are left out of the summary and must
    // not raise its numbers.
    talks->updateQuizResult(5, true);
    talks->updateQuizResult(6, true);
    talks->updateQuizResult(8, false);

    // The stale entry shows that the maps are emptied before they are filled.
    std::map<std::string, float> answered{{"stale", 1}};
    std::map<std::string, float> correct;
    talks->getQuizResultInfo(answered, correct);
    // The size is checked before the lookups below, because operator[] would add a missing
    // category with 0 and hide that it was not there.
    EXPECT_EQ(answered.size(), 6u);
    // Four "D" talks count, 1 to 4, and three of them were answered: 3 / 4 = 0.75. The correct
    // share is taken from the answered ones, not from all four: talks 1 and 3 give 2 / 3.
    EXPECT_FLOAT_EQ(answered["D"], 0.75f);
    EXPECT_FLOAT_EQ(correct["D"], 2.0f / 3);
    EXPECT_FLOAT_EQ(answered["S"], 1.0f);
    EXPECT_FLOAT_EQ(correct["S"], 0.0f);
    // A category without talks reports 0, so the division by its count of zero must not happen.
    EXPECT_FLOAT_EQ(answered["F"], 0.0f) << "no talks of the category";
    EXPECT_FLOAT_EQ(correct["F"], 0.0f);
    EXPECT_EQ(answered.count("X"), 0u);
}

TEST(RouteTalkData, LoveAndMovieTalksDrawARouteGroup) {
    GameWorld world;
    world.stage({});
    world.table("loveTalk", kTalkColumns, kTalks);
    world.table(
        "talkTv", kTalkColumns,
        {{"1", "4", "1", "40", "1", "", "", "", "", ""}, {"2", "4", "1", "41", "1", "", "", "", "", ""}});
    GameData* game = world.load();
    LoveTalkData* love = LoveTalkData::getInstance();
    TalkTvData* tv = TalkTvData::getInstance();

    EXPECT_EQ(keys(draws([&] { return love->getRouteGId(1, 4); })), (std::set<int>{10, 13, 14, 17}));
    EXPECT_EQ(keys(draws([&] { return love->getRouteGId(1, 4, {10, 13, 14}); })), (std::set<int>{17}));
    EXPECT_EQ(keys(draws([&] { return tv->getRouteGId(1, 4, {40}); })), (std::set<int>{41}));
    // As with TalkData, excluding every row brings them all back.
    EXPECT_EQ(keys(draws([&] { return tv->getRouteGId(1, 4, {40, 41}); })), (std::set<int>{40, 41}));

    // Offline acts only through the unlock test: the timed row is locked, not preferred against.
    game->offlineMode = true;
    // The exclusions leave a Mondays-only row, a row without weight and the timed row, which is
    // locked offline. Nothing can be drawn, and the result is route group 0 on every draw.
    EXPECT_EQ(keys(draws([&] { return love->getRouteGId(1, 4, {10, 13, 14}); })), (std::set<int>{0}));
    LogCapture log;
    // Character 9 has no rows at all; the answer is 0 with or without exclusions.
    EXPECT_EQ(tv->getRouteGId(9, 4), 0);
    EXPECT_EQ(tv->getRouteGId(9, 4, {40}), 0);
    EXPECT_EQ(log.failuresIn("drawRoute"), 0) << "no pick is not logged here";
}

TEST(RandomSource, WeightedPickSkipsWeightlessEntriesAndRepeatsWithASeed) {
    std::mt19937 engine(1);
    EXPECT_EQ(RandomSource::pickWeighted({}, engine), -1);
    EXPECT_EQ(RandomSource::pickWeighted({0, 0}, engine), -1);
    // A negative weight counts as none; it neither wins nor makes a total that can be drawn from.
    EXPECT_EQ(RandomSource::pickWeighted({0, -2, 0}, engine), -1);
    std::map<int, int> counts;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        std::mt19937 seeded(seed);
        // The pick returns an index, not a weight. Only indexes 1 and 3 have weight, 1 and 2 of a
        // total of 3, so index 3 should win two thirds of the time.
        ++counts[RandomSource::pickWeighted({0, 1, 0, 2}, seeded)];
    }
    EXPECT_EQ(keys(counts), (std::set<int>{1, 3}));
    EXPECT_NEAR(counts[3] / 3000.0, 2.0 / 3, 0.03);

    RandomSource::setSeedSourceForTesting([] { return 5u; });
    std::mt19937 a = RandomSource::newEngine();
    std::mt19937 b = RandomSource::newEngine();
    // Two engines made from the same seed start with the same number, which is what makes a draw
    // repeatable.
    EXPECT_EQ(a(), b());
    RandomSource::setSeedSourceForTesting(nullptr);
    for (int i = 0; i < 100; ++i) {
        // The range includes 0 but not the upper limit, so a weighted pick that relies on such a
        // value stays below the total.
        const double x = RandomSource::uniform(engine, 2.5);
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 2.5);
    }
}
