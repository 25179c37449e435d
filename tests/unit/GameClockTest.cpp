/*
 * Tests the rules of GameData that depend on time or on a gate: talk refills, care points, item
 * drops, sharing, movies, reviews and interstitial ads. A test writes its tables, stage and
 * settings through GameWorld, calls load() so that GameData picks them up, then moves DeviceClock
 * or passes a time and reads the result. GameData and the item list are reached through shared
 * instances, so loops reset the fields and records that an earlier case could leave behind. Times
 * are offsets in seconds from T, where the clock stands until a test moves it.
 */
#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "Framework/CommonNativeBridge.h"
#include "Utils/RandomSource.h"
#include "engine/DeviceClock.h"
#include "engine/TaskQueue.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr std::time_t T = GameWorld::kNoon;

int itemCount() {
    return MainSceneItemData::getInstance()->getMainSceneItemNum();
}

// Items 1 to 3, weights 1, 2 and 3, no rate rows.
void writeThreeItems(GameWorld& world) {
    world.table("item", {"itemId", "type", "baseRate"}, {{"1", "0", "1"}, {"2", "0", "2"}, {"3", "0", "3"}});
    world.table("itemRate", {"itemRateId", "itemId", "stageId", "charaId", "rate"}, {});
}

} // namespace

// One stored deadline says when all talks are back, and the talks still out are the time left
// divided by 600, rounded up. At T + 10 after the second use 1190 s are left, so 2 are out and 3
// remain. The next refill comes after the part beyond whole intervals, here 590 s.
TEST(GameClock, TalksRefillFromOneDeadline) {
    GameWorld world;
    world.stage({});
    GameData* game = world.load();
    // Each step: move the clock to T + at, optionally use a talk, then read.
    struct Step {
        long at;
        bool use;
        int remain;
        long recoverAt; // offset from T
        int nextRefill;
    };
    // At exactly 600 s left the next refill is 600, not 0, because one whole interval still has to
    // pass.
    const Step steps[] = {
        {0, true, 4, 600, 600},                               // the used talk counts once in its own second
        {10, false, 4, 600, 590},   {10, true, 3, 1200, 590}, // a second use adds one interval to the same
                                                              // deadline
        {600, false, 4, 1200, 600}, // the first talk is back exactly after its interval
        {601, false, 4, 1200, 599}, {660, false, 4, 1200, 540}, {1199, false, 4, 1200, 1},
        {1200, false, 5, 1200, 0}, // all back: the count resets and the deadline becomes now
        {4000, false, 5, 1200, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        engine::DeviceClock::set(T + s.at);
        if (s.use) {
            ASSERT_GT(game->getTalkRemainCount(), 0);
            game->decreaseTalkCount();
        }
        EXPECT_EQ(game->getTalkRemainCount(), s.remain);
        EXPECT_EQ(game->getTalkRecoverDate(), T + s.recoverAt);
        EXPECT_EQ(game->getTalkCountRecoverTimeLeft(T + s.at), s.nextRefill);
    }
    // talkCount holds the talks used, not those remaining, so a full refill brings it to 0.
    EXPECT_EQ(game->getPlayerInfo().talkCount, 0);

    // Across hours: all five used at once come back one every ten minutes.
    engine::DeviceClock::set(T + 7200);
    for (int i = 0; i < 5; ++i) {
        game->decreaseTalkCount();
    }
    // The old deadline has passed, so the five intervals of 600 s are added to now.
    EXPECT_EQ(game->getTalkRecoverDate(), T + 7200 + 3000);
    // At 600 s there are 2400 s left, which is 4 talks out and 1 back; at 2999 s the last second
    // still holds one.
    const std::pair<long, int> reads[] = {{0, 0}, {599, 0}, {600, 1}, {1800, 3}, {2999, 4}, {3000, 5}};
    for (const auto& [after, remain] : reads) {
        SCOPED_TRACE(after);
        engine::DeviceClock::set(T + 7200 + after);
        EXPECT_EQ(game->getTalkRemainCount(), remain);
    }
    // Never more in use than there are talks.
    for (int i = 0; i < 7; ++i) {
        game->decreaseTalkCount();
    }
    EXPECT_EQ(game->getPlayerInfo().talkCount, 5);
    EXPECT_EQ(game->getTalkRemainCount(), 0);
}

TEST(GameClock, OfflineModeStopsTheTalkClock) {
    GameWorld world;
    world.stage({});
    GameData* game = world.load();
    game->decreaseTalkCount();
    // One used talk puts this at T + 600, the value that every call made offline must leave alone.
    const long deadline = game->getTalkRecoverDate();

    game->offlineMode = true;
    EXPECT_EQ(game->getTalkRemainCount(), 0);
    game->decreaseTalkCount();
    game->resetTalkCount();
    game->addTalkCountRecoverTime();
    EXPECT_EQ(game->getTalkRecoverDate(), deadline);
    EXPECT_EQ(game->getPlayerInfo().talkCount, 1);
    EXPECT_EQ(game->getTalkCountAllRecoverTimeLeft(T), 0);
    EXPECT_EQ(game->getTalkCountRecoverTimeLeft(T), 0);

    game->offlineMode = false;
    // The clock hasn't moved, so the one talk used before going offline is still out.
    EXPECT_EQ(game->getTalkRemainCount(), 4);
}

TEST(GameClock, ZeroTalkIntervalGivesNoCountdown) {
    GameWorld world;
    world.stage({{"talk_interval", "0"}});
    GameData* game = world.load();
    game->decreaseTalkCount();
    // The deadline is now plus 0, which has already been reached at this read.
    EXPECT_EQ(game->getTalkRemainCount(), 5) << "a zero interval refills at once";

    // A deadline left over from a stage with an interval: no division, the count waits for it.
    game->setTalkRecoverDate(T + 100);
    // The zero interval adds nothing to the deadline, so it stays at T + 100 and the talk is out
    // until then.
    game->decreaseTalkCount();
    LogCapture log;
    EXPECT_EQ(game->getTalkRemainCount(), 4);
    EXPECT_EQ(game->getTalkCountRecoverTimeLeft(T), 0);
    // Each read reports the zero interval once under its own name and still returns a usable
    // number.
    EXPECT_EQ(log.failuresIn("getTalkRemainCount"), 1);
    EXPECT_EQ(log.failuresIn("getTalkCountRecoverTimeLeft"), 1);
}

TEST(GameClock, CareGaugeFillsToAHundred) {
    struct Case {
        const char* total;
        const char* carePoint;
        const char* tutorialPhase;
        float percent;
        bool next;
    };
    // The next stage needs both a full gauge and tutorial phase 6, as the two rows with 1000 of
    // 1000 show. Points above the total stay at 100 percent. The last row uses values that don't
    // fit in 32 bits, so it catches a narrowing of either number.
    const Case cases[] = {
        {"1000", "0", "6", 0.0f, false},
        {"1000", "500", "6", 50.0f, false},
        {"1000", "999", "6", 99.9f, false},
        {"1000", "1000", "6", 100.0f, true},
        {"1000", "5000", "6", 100.0f, true},
        {"1000", "1000", "5", 100.0f, false},
        {"0", "0", "6", 100.0f, true}, // a gauge of size 0 is full
        {"10000000000", "5000000000", "6", 50.0f, false},
    };
    GameWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.total) + "/" + c.carePoint);
        // The stage row has to be written before load(), which is what brings it into GameData.
        world.stage({{"unlockTotalCarePoint", c.total}});
        GameData* game = world.load({{"carePoint", c.carePoint}, {"tutorialPhase", c.tutorialPhase}});
        EXPECT_NEAR(game->getCarePointGuagePercent(), c.percent, 0.01f);
        EXPECT_EQ(game->canNextStage(), c.next);
    }
}

TEST(GameClock, ItemCarePointsTruncatePerItemAtTheirRate) {
    GameWorld world;
    world.stage({{"carePointRate", "1.5"}});
    // The fever rate replaces the stage rate and isn't multiplied with it: 7 * 2.5 is 17.5, while
    // 7 * 1.5 * 2.5 would be 26.25.
    world.setting({{"fever_carePointRate", "2.5"}});
    GameData* game = world.load();
    struct Case {
        int64_t base;
        bool fever;
        int64_t points;
    };
    // Truncation happens for one item at a time, so two items of base 1 give 1 + 1 = 2 points and
    // not the 3 of their sum.
    const Case cases[] = {
        {7, false, 10},                                               // 10.5 truncated
        {7, true, 17},                                                // 17.5 at the fever rate
        {0, false, 0},  {1, false, 1}, {3, true, 7}, {-3, false, -4}, // toward zero: -4.5 gives -4
    };
    for (const Case& c : cases) {
        ItemEntity item;
        item.baseCarePoint = c.base;
        EXPECT_EQ(game->getItemCarePoint(item, c.fever), c.points) << c.base << " " << c.fever;
    }
}

TEST(GameClock, ThrowsCountTowardTheCareWordOutsideAFever) {
    GameWorld world;
    world.stage({{"careWordInterval", "3"}});
    GameData* game = world.load({{"carePoint", "5"}, {"careCount", "0"}, {"totalCareCount", "0"}});
    // Each throw: fever running at the award, points; then the word and the counts it leaves.
    struct Throw {
        bool fever;
        int64_t points;
        bool word;
        // Counted throws since the last word. The total below it also counts the throws made
        // during a fever.
        int careCount;
        int total;
        int64_t carePoint;
    };
    // The points run 5, 15, 16, 20, 20, 22. The fourth throw brings no points but still counts, so
    // the word depends on the number of throws and not on their value.
    const Throw throws[] = {
        {false, 10, false, 1, 1, 15}, {false, 1, false, 2, 2, 16},
        {true, 4, false, 2, 3, 20}, // a throw during a fever doesn't count toward the word
        {false, 0, true, 0, 4, 20}, // the third counted throw: the word, and the count restarts
        {false, 2, false, 1, 5, 22},
    };
    for (const Throw& t : throws) {
        // Must be set before the award, which reads it to decide whether this throw counts.
        game->feverRunning = t.fever;
        EXPECT_EQ(game->addCarePoint(t.points), t.word) << t.total;
        EXPECT_EQ(game->getPlayerInfo().careCount, t.careCount) << t.total;
        EXPECT_EQ(game->getPlayerInfo().totalCareCount, t.total);
        EXPECT_EQ(game->getPlayerInfo().carePoint, t.carePoint);
    }
}

// The number due is 1 plus the whole 30 s intervals in the delay, limited to the free places on
// the field. 95 s late gives 1 + 3 = 4, and with item_max 3 and one item lying only 2 fit. The
// next time is counted from now, so the 5 s left over are dropped.
TEST(GameClock, ItemsFallDueOnePerInterval) {
    struct Case {
        const char* name;
        long late; // now minus nextAddItemTime
        int itemMax;
        int lying;         // items already on the field
        const char* phase; // tutorialPhase
        bool paused;
        int added;
        long nextAt; // offset from now; 0 keeps the pause, -1 keeps the old time
    };
    // A full field still moves the next time to now + 30, so the time spent full isn't made up
    // later. The pause and the tutorial leave the stored time as it was.
    const Case cases[] = {
        {"exactly due", 0, 10, 0, "6", false, 1, 30},
        {"one interval short of two", 29, 10, 0, "6", false, 1, 30},
        {"two", 30, 10, 0, "6", false, 2, 30},
        {"95 s late", 95, 10, 0, "6", false, 4, 30},
        {"up to item_max", 95, 3, 1, "6", false, 2, 30},
        {"field full", 95, 3, 3, "6", false, 0, 30},
        {"not yet", -1, 10, 0, "6", false, 0, -1},
        {"paused", 95, 10, 0, "6", true, 0, 0},
        {"tutorial", 95, 10, 0, "5", false, 0, -1},
    };
    GameWorld world;
    writeThreeItems(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.stage({{"item_max", std::to_string(c.itemMax)}});
        GameData* game = world.load({{"tutorialPhase", c.phase}});
        game->updateAvailableItemEntityList();
        MainSceneItemData* items = MainSceneItemData::getInstance();
        // The list outlives a case, so records from the one before would take up places under
        // item_max.
        items->clearMainSceneItemList();
        for (int i = 0; i < c.lying; ++i) {
            // These records keep the default itemId of 0, by which the loop at the end tells them
            // from added ones.
            items->addMainSceneItem(MainSceneItemDTO());
        }
        const long now = T + 1000;
        PlayerEntity player = game->getPlayerInfo();
        // 0 isn't a time here but the mark of a paused item clock.
        player.nextAddItemTime = c.paused ? 0 : static_cast<int32_t>(now - c.late);
        game->setPlayerInfo(player);

        // The result says whether anything was added, so a full field gives false although the
        // clock moved on.
        EXPECT_EQ(game->addNextItem(now, false), c.added > 0);
        EXPECT_EQ(itemCount(), c.lying + c.added);
        const long expected = c.nextAt == 0 ? 0 : c.nextAt < 0 ? player.nextAddItemTime : now + c.nextAt;
        EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, expected);
        for (const MainSceneItemDTO& item : items->getMainSceneItemList()) {
            if (item.itemId != 0) {
                EXPECT_EQ(item.tag, -1) << "new records wait to be placed";
                EXPECT_GE(item.itemId, 1);
                EXPECT_LE(item.itemId, 3);
            }
        }
    }
}

TEST(GameClock, ItemsDueAfterALongBackgroundUseTheBackgroundInterval) {
    GameWorld world;
    writeThreeItems(world);
    // High enough that the limit can't hide a wrong count: the normal interval would give 1 + 600
    // / 30 = 21 items.
    world.stage({{"item_max", "50"}});
    GameData* game = world.load();
    MainSceneItemData::getInstance()->clearMainSceneItemList();
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 30) << "init restarts the item clock";

    // Away for 10 minutes past the due time: 1 + 600 / 60 items, then the normal interval again.
    game->onResume(T + 30 + 600);
    EXPECT_EQ(itemCount(), 11);
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 30 + 600 + 30);

    // A pause (the fever, the opening) ends with the next return; nothing is added for the paused time.
    MainSceneItemData::getInstance()->clearMainSceneItemList();
    // Sets the due time to 0, and addNextItem refuses until something restarts the clock.
    game->pauseAddNextItem();
    EXPECT_FALSE(game->addNextItem(T + 5000, false));
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, 0);
    // With the clock paused there is no delay to count from, so the return only sets the next time
    // to 30 s after the time it is given.
    game->onResume(T + 5000);
    EXPECT_EQ(itemCount(), 0);
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 5030);

    // resumeAddNextItem restarts only a paused clock.
    engine::DeviceClock::set(T + 6000);
    // The stored T + 5030 is already past, yet it is kept; pushing it forward would lose the items
    // due since then.
    game->resumeAddNextItem();
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 5030);
    game->pauseAddNextItem();
    game->resumeAddNextItem();
    // No time is passed in, so the restart counts from the device clock at T + 6000.
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 6030);
}

TEST(GameClock, NoCandidateAddsNoItem) {
    GameWorld world;
    // Item 1 has weight 0 and item 2 isn't a home item, so the candidate list ends up empty.
    world.table("item", {"itemId", "type", "baseRate"}, {{"1", "0", "0"}, {"2", "1", "5"}});
    world.table("itemRate", {"itemRateId", "itemId", "stageId", "charaId", "rate"}, {});
    world.stage({});
    GameData* game = world.load();
    game->updateAvailableItemEntityList();
    MainSceneItemData::getInstance()->clearMainSceneItemList();
    LogCapture log;
    EXPECT_FALSE(game->addNextItem(T + 300, false));
    EXPECT_EQ(itemCount(), 0) << "no record with itemId -1";
    // Due since T + 30, ten items would be owed by T + 300. A single failure shows that the first
    // failed pick ends the loop.
    EXPECT_EQ(log.failuresIn("getNextItemEntity"), 1);
    // The clock moves on even without an item, so the failed pick isn't repeated on the next call.
    EXPECT_EQ(game->getPlayerInfo().nextAddItemTime, T + 330);
}

TEST(GameClock, ZeroItemStepAddsOneItemPerCall) {
    GameWorld world;
    writeThreeItems(world);
    // Both intervals come to 0 whole seconds, which can't be used as a divisor for the items due.
    world.stage({{"item_Interval", "0"}, {"item_Interval_BG", "0.5"}});
    GameData* game = world.load();
    game->updateAvailableItemEntityList();
    MainSceneItemData::getInstance()->clearMainSceneItemList();
    LogCapture log;
    EXPECT_TRUE(game->addNextItem(T + 300, false));
    EXPECT_EQ(itemCount(), 1) << "not a flood up to item_max";
    // The call before left the due time at T + 300 + 0, so the same moment is due again and one
    // more item comes.
    EXPECT_TRUE(game->addNextItem(T + 300, true)); // 0.5 s truncates to 0 as well
    EXPECT_EQ(itemCount(), 2);
    EXPECT_EQ(log.failuresIn("addNextItem"), 2);
}

// An item's weight is its baseRate times the percentage of each matching rate row, where 0 in
// stageId or charaId matches any. Item 6 gets 10 * 300% * 50% = 15 and item 5 gets 10 * 50% = 5.
// Items whose weight is 0 drop out of the list.
TEST(GameClock, ItemWeightsFollowTheRateRowsOfStageAndCharacter) {
    GameWorld world;
    world.table("item", {"itemId", "type", "baseRate", "unlock_DOW"},
                {{"1", "0", "10", ""},
                 {"2", "0", "0", ""},
                 {"3", "0", "10", ""},
                 {"4", "0", "10", ""},
                 {"5", "0", "10", ""},
                 {"6", "0", "10", ""},
                 {"7", "0", "10", "月"}, // Mondays only; the clock says Saturday
                 {"8", "1", "10", ""},   // not a home item
                 {"9", "0", "10", ""}});
    world.table("itemRate", {"itemRateId", "itemId", "stageId", "charaId", "rate"},
                {{"1", "3", "4", "0", "0"},   // this stage, any character: removed
                 {"2", "4", "5", "2", "0"},   // another stage and character: unchanged
                 {"3", "5", "0", "1", "50"},  // this character on every stage
                 {"4", "6", "4", "1", "300"}, // rows multiply in table order
                 {"5", "6", "4", "0", "50"},
                 {"6", "9", "4", "0", "0"}, // once 0, later rows can't bring it back
                 {"7", "9", "4", "1", "200"},
                 {"8", "1", "0", "2", "0"}}); // another character's row
    world.stage({});
    GameData* game = world.load();

    std::vector<ItemEntity> out;
    // Asks for stage 4 and character 1; the last argument turns the test of the unlock day on.
    game->getAvailableItemEntityList(4, 1, out, true);
    std::vector<std::pair<int, double>> weights;
    for (const ItemEntity& item : out) {
        weights.emplace_back(item.itemId, item.baseRate);
    }
    EXPECT_EQ(weights, (std::vector<std::pair<int, double>>{{1, 10}, {4, 10}, {5, 5}, {6, 15}}));

    game->getAvailableItemEntityList(4, 1, out, false);
    // Five and not nine entries: the call replaces what the vector held. The size must hold before
    // out[4] is read.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[4].itemId, 7) << "the unlock window is tested only on request";

    // The kept list follows the player's stage and character.
    EXPECT_EQ(game->getAvailableItemEntityList(true).size(), 4u);

    // The pick returns the master row and never a removed item; with fixed seeds it repeats.
    const std::vector<ItemEntity> candidates = game->getAvailableItemEntityList(false);
    std::map<int, int> picks;
    uint32_t seed = 0;
    // The callable hands out a new seed each time and refers to the local variable, which lets the
    // test set the seed later.
    RandomSource::setSeedSourceForTesting([&seed] { return seed++; });
    for (int i = 0; i < 4000; ++i) {
        ItemEntity item;
        game->getNextItemEntity(candidates, item);
        ++picks[item.itemId];
    }
    EXPECT_EQ(picks.size(), 4u);
    // The weights add up to 10 + 10 + 5 + 15 = 40, so item 6 should come up in 37.5% of the picks
    // and item 5 in 12.5%. The margin of 0.03 leaves room for chance.
    EXPECT_NEAR(picks[6] / 4000.0, 15.0 / 40, 0.03);
    EXPECT_NEAR(picks[5] / 4000.0, 5.0 / 40, 0.03);
    seed = 7;
    ItemEntity first;
    game->getNextItemEntity(candidates, first);
    // Going back to the same seed must give the same item, so a pick depends on nothing but the
    // seed and the candidates.
    seed = 7;
    ItemEntity again;
    game->getNextItemEntity(candidates, again);
    EXPECT_EQ(first.itemId, again.itemId);
    // All four candidates have 10 in the item table, so this holds whichever one was picked.
    EXPECT_DOUBLE_EQ(again.baseRate, 10) << "the master row, not the weight";
    // Has to be removed before the test ends, because the callable refers to a local variable.
    RandomSource::setSeedSourceForTesting(nullptr);
}

TEST(GameGates, ShareCoolDownAndMovieIntervalAtTheirBoundaries) {
    GameWorld world;
    world.stage({});
    // The units differ: the share cool-down is in minutes, 90 * 60 = 5400 s, while the movie
    // interval is in seconds.
    world.setting({{"shareRecoverInterval", "90"}, {"movieInterval_sec", "1800"}});
    GameData* game = world.load();

    EXPECT_TRUE(game->canShare());
    game->setShared(true);
    EXPECT_EQ(game->getPlayerInfo().shareRecoverAt, T + 90 * 60);
    // The gate opens in the second the cool-down ends, not one later.
    const std::pair<long, bool> shares[] = {{0, false}, {5399, false}, {5400, true}, {5401, true}};
    for (const auto& [after, can] : shares) {
        SCOPED_TRACE(after);
        engine::DeviceClock::set(T + after);
        EXPECT_EQ(game->getShareRecoverTimeLeft(), std::max(0L, 5400 - after));
        EXPECT_EQ(game->canShare(), can);
    }
    // Only the clock and the reads above have run since, so the flag is cleared as a side effect
    // of reading.
    EXPECT_FALSE(game->getPlayerInfo().isShared) << "the cool-down's end clears the flag";

    engine::DeviceClock::set(T);
    EXPECT_TRUE(game->canWatchMovie()) << "never watched";
    game->updateMoveWatchedAt();
    // The time also goes into the player table, where it is stored as text, and not just into the
    // loaded player.
    EXPECT_EQ(PlayerDAO::getInstance()->getDataById(1)["lastMovieWatchedAt"], std::to_string(T));
    const std::pair<long, bool> movies[] = {{0, false}, {1799, false}, {1800, true}};
    for (const auto& [after, can] : movies) {
        SCOPED_TRACE(after);
        engine::DeviceClock::set(T + after);
        EXPECT_EQ(game->canWatchMovie(), can);
    }
    // A clock that went back re-arms the interval from now.
    engine::DeviceClock::set(T - 10);
    EXPECT_FALSE(game->canWatchMovie());
    // The stored time T now lies in the future. Moving it back to the current time keeps the wait
    // at 1800 s, however far the clock jumped.
    EXPECT_EQ(game->getPlayerInfo().lastMovieWatchedAt, T - 10);
    engine::DeviceClock::set(T - 10 + 1799);
    EXPECT_FALSE(game->canWatchMovie());
    engine::DeviceClock::set(T - 10 + 1800);
    EXPECT_TRUE(game->canWatchMovie());

    // Offline closes both; the home items keep coming.
    game->offlineMode = true;
    // The movie gate was open just before, so offlineMode alone closes it.
    EXPECT_FALSE(game->canShare());
    EXPECT_FALSE(game->canWatchMovie());
}

TEST(GameGates, ReviewIsAskedOnlyAfterARoundAndUntilReviewed) {
    struct Case {
        bool requestMode;
        const char* phase;
        const char* reviewed;
        const char* roundPlay;
        bool can;
    };
    // Each closed row differs from the first, open one in a single condition: no round played,
    // already reviewed, still in the tutorial, or request mode on.
    const Case cases[] = {
        {false, "6", "0", "1", true},  {false, "6", "0", "0", false}, {false, "6", "1", "1", false},
        {false, "5", "0", "1", false}, {true, "6", "0", "1", false},
    };
    GameWorld world;
    world.stage({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + c.reviewed + c.roundPlay + (c.requestMode ? "R" : ""));
        // Fetched before load() because the base row needs the app's own version as its targetVer.
        GameData* game = GameData::getInstance();
        world.table("base", {"id", "targetVer", "requestMode"},
                    {{"1", game->getAppVersion(), c.requestMode ? "1" : "0"}});
        game->loadBaseDB();
        world.load({{"tutorialPhase", c.phase}, {"isReviewed", c.reviewed}, {"isRoundPlay", c.roundPlay}});
        EXPECT_EQ(game->canReview(), c.can);

        // Unless forced, a closed gate shows nothing and keeps no callable.
        game->callReviewDialog([] {}, false);
        // The stored callable is the visible trace of an opened dialog, so it must be there
        // exactly when the gate is open.
        EXPECT_EQ(static_cast<bool>(game->reviewCallback), c.can);
        // The instance is shared, so a callable left here would make the next closed case look
        // open.
        game->reviewCallback = nullptr;
    }
}

TEST(GameGates, ReviewAnswersRunOnTheEngineThreadAndOpenOnlyWebAddresses) {
    GameWorld world;
    world.stage({});
    world.table("word_message", {"id", "message"},
                {{"9", "https://play.example.com/store/apps/details?id=jp.lirra"},
                 {"10", "よかったらレビューしてね"},
                 {"11", "レビューする"},
                 {"12", "あとで"},
                 {"13", "もう聞かない"}});
    GameData* game = world.load({{"isRoundPlay", "1"}});
    ASSERT_TRUE(game->canReview());
    // Tasks left in the shared queue would otherwise run in the drain below and blur what this
    // answer did.
    engine::TaskQueue::getInstance()->clear();

    // First form: button 1 goes to the store. The host answers on its own thread.
    int done = 0;
    std::thread::id doneOn;
    game->callReviewDialog(
        [&] {
            ++done;
            doneOn = std::this_thread::get_id();
        },
        false);
    // Set as soon as the first form is shown, before any answer, so the next unforced dialog is
    // the repeat form.
    EXPECT_TRUE(game->getPlayerInfo().isFirstReview);
    std::thread host([] { NativeExt::CommonNativeBridge::cbReview(1); });
    // After the join the answer has been handed over completely, so a count of 0 means that it
    // waits in the queue and isn't merely late.
    host.join();
    EXPECT_EQ(done, 0) << "nothing runs on the host's thread";
    EXPECT_FALSE(game->getPlayerInfo().isReviewed);
    LogCapture log;
    // Runs the queued answer on the calling thread, which here plays the engine thread. The log is
    // opened before it because the address is handled in this step.
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_TRUE(game->getPlayerInfo().isReviewed);
    EXPECT_TRUE(game->getReviewStoryFlg());
    EXPECT_EQ(PlayerDAO::getInstance()->getDataById(1)["isReviewed"], "1");
    EXPECT_EQ(log.failuresIn("cbReviewAlertFirst"), 0) << "an https address is opened";
    NativeExt::CommonNativeBridge::cbReview(1);
    engine::TaskQueue::getInstance()->drain();
    // The first answer used up the callable, so a second press finds nothing to call.
    EXPECT_EQ(done, 1) << "one answer per dialog";

    // Repeat form (forced, the player already reviewed): 2 stops the requests, 1 changes nothing.
    struct Case {
        int button;
        bool reviewed;
        bool storyFlag;
    };
    // The buttons are numbered differently in the two forms: 1 set both flags in the first form,
    // but here 0 does that and 1 leaves them alone.
    const Case cases[] = {{1, false, false}, {2, true, false}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Answers 2 and 0 leave the player marked as reviewed, which would close the gate for the
        // next unforced dialog.
        game->setIsReviewed(false);
        game->setReviewStoryFlg(false);
        done = 0;
        game->callReviewDialog([&] { ++done; }, false);
        NativeExt::CommonNativeBridge::cbReview(c.button);
        engine::TaskQueue::getInstance()->drain();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(game->getPlayerInfo().isReviewed, c.reviewed);
        EXPECT_EQ(game->getReviewStoryFlg(), c.storyFlag);
    }

    // A store address that is not a web address is never handed to the browser.
    world.table("word_message", {"id", "message"}, {{"9", "intent://settings#Intent;end"}});
    game->setIsReviewed(false);
    // A forced dialog uses the first form again, as the function named in the log check shows. The
    // null callable checks that an answer can do without one.
    game->callReviewDialog(nullptr, true);
    log.clear();
    NativeExt::CommonNativeBridge::cbReview(1);
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(log.failuresIn("cbReviewAlertFirst"), 1);
    // The answer is recorded even when the address is refused.
    EXPECT_TRUE(game->getPlayerInfo().isReviewed);
}

// The outer callable stores a new one while it runs. The answer must therefore take the callable
// out and clear the member before calling it; clearing afterwards would wipe the one for the
// second dialog.
TEST(GameGates, ReviewCallbackThatOpensTheNextDialogKeepsItsCallable) {
    GameWorld world;
    world.stage({});
    GameData* game = world.load({{"isRoundPlay", "1"}});
    int second = 0;
    game->callReviewDialog([&] { game->callReviewDialog([&] { ++second; }, true); }, true);
    // Called directly, without the bridge or the queue, so the nested dialog has opened by the
    // time this returns.
    game->cbReviewAlertFirst(0);
    ASSERT_TRUE(static_cast<bool>(game->reviewCallback));
    game->cbReviewAlertFirst(0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(static_cast<bool>(game->reviewCallback));
}

TEST(GameGates, InterstitialChancesAndTheirInterval) {
    GameWorld world;
    world.stage({});
    // Rate 0 never succeeds and rate 1 always does, so the first chance and the later ones have
    // fixed results.
    world.setting({{"interstitial_ad_rate", "0"},
                   {"interstitial_ad_inerval_sec", "300"},
                   {"interstitial_ad_inerval_rate", "1"},
                   {"interstitial_ad_inerval_num", "3"}});
    GameData* game = world.load();
    // Fixes the drand48 sequence so that runs don't differ.
    srand48(1);

    EXPECT_FALSE(game->canShowInterstitialAd()) << "nothing loaded yet";
    game->interstitialLoaded = true;
    // The first chance of the process fails at rate 0 and starts the interval from now.
    EXPECT_FALSE(game->canShowInterstitialAd());
    // A failed first chance is used up. From here on the interval and its own rate decide.
    EXPECT_FALSE(game->firstInterstitial);
    EXPECT_EQ(game->getPlayerInfo().lastAdDisplayedAt, T);
    // The interval has to be exceeded, not just reached: 300 s is still too early. This differs
    // from the share and movie gates, which open on the exact second.
    const std::pair<long, bool> chances[] = {{299, false}, {300, false}, {301, true}};
    for (const auto& [after, can] : chances) {
        SCOPED_TRACE(after);
        engine::DeviceClock::set(T + after);
        EXPECT_EQ(game->canShowInterstitialAd(), can);
    }

    // What closes the gate whatever the chances.
    game->reviewRequested = true;
    EXPECT_FALSE(game->canShowInterstitialAd());
    game->reviewRequested = false;
    game->feverRequested = 1;
    EXPECT_FALSE(game->canShowInterstitialAd());
    game->feverRequested = 0;
    game->feverRunning = true;
    EXPECT_FALSE(game->canShowInterstitialAd());
    game->feverRunning = false;

    // A due ad stays due until one is shown.
    game->interstitialDue = true;
    // Back at T no part of the interval has passed, so only the due flag can open the gate.
    engine::DeviceClock::set(T);
    EXPECT_TRUE(game->canShowInterstitialAd());
    // Recording the display clears the due flag and restarts the interval, which closes the gate
    // again at the same moment.
    game->setLastAdDisplayedAt(T);
    EXPECT_FALSE(game->interstitialDue);
    EXPECT_FALSE(game->canShowInterstitialAd());

    // Item counter: the threshold is reached on the third item; a fever resets it.
    EXPECT_FALSE(game->increaseInterstitialItemCount(1));
    EXPECT_FALSE(game->increaseInterstitialItemCount(1));
    EXPECT_TRUE(game->increaseInterstitialItemCount(1));
    game->feverRunning = true;
    // 5 is above the threshold of 3, yet a fever answers false and sets the counter to 0 instead
    // of adding.
    EXPECT_FALSE(game->increaseInterstitialItemCount(5));
    EXPECT_EQ(game->interstitialItemCount, 0);
}

TEST(GameGates, FirstInterstitialChanceAtFullRateIsDueAtOnce) {
    GameWorld world;
    world.stage({});
    world.setting({{"interstitial_ad_rate", "1"}, {"interstitial_ad_inerval_sec", "300"}});
    GameData* game = world.load({{"tutorialPhase", "5"}});
    // Set once and still in force after the second load() below, so the tutorial phase is all that
    // changes between the two checks.
    game->interstitialLoaded = true;
    EXPECT_FALSE(game->canShowInterstitialAd()) << "not during the tutorial";
    world.load();
    EXPECT_TRUE(game->canShowInterstitialAd());
    // A chance that succeeds is remembered, so later calls don't have to draw again before the ad
    // is shown.
    EXPECT_TRUE(game->interstitialDue);
    EXPECT_TRUE(game->firstInterstitial) << "the first chance ends when the ad is shown";
}
