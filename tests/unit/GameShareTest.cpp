// The share rules of the game state: the cool-down text, the fevers of the two shares and the counter.

#include "Data/GameData.h"
#include "engine/DeviceClock.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr std::time_t T = GameWorld::kNoon;

TEST(GameShare, CoolDownTextAddsAMinuteToHoursAndMinutes) {
    const std::pair<long, const char*> cases[] = {{3599, "1:00"}, {59, "0:01"},   {1, "0:01"},
                                                  {60, "0:02"},   {3540, "1:00"}, {3539, "0:59"},
                                                  {5400, "1:31"}, {0, "0:01"},    {36000, "10:01"}};
    for (const auto& [left, text] : cases) {
        EXPECT_EQ(GameData::getShareRecoverTimeText(left), text) << left;
    }
}

TEST(GameShare, DailyFeverOnlyOutsideTheCoolDownWhichItStarts) {
    GameWorld world;
    world.stage({});
    world.setting({{"shareRecoverInterval", "90"}});
    GameData* game = world.load();

    game->requestDailyShareFever();
    EXPECT_EQ(game->feverRequested, 1);
    EXPECT_TRUE(game->getPlayerInfo().isShared);
    EXPECT_EQ(game->getPlayerInfo().shareRecoverAt, T + 90 * 60);

    // During the cool-down: nothing, and the cool-down does not start again.
    game->feverRequested = 0;
    engine::DeviceClock::set(T + 600);
    game->requestDailyShareFever();
    EXPECT_EQ(game->feverRequested, 0);
    EXPECT_EQ(game->getPlayerInfo().shareRecoverAt, T + 90 * 60);

    // The evolution share ignores it.
    game->requestEvolutionShareFever();
    EXPECT_EQ(game->feverRequested, 1);

    // Offline: no daily fever even after the cool-down.
    game->feverRequested = 0;
    engine::DeviceClock::set(T + 90 * 60);
    game->offlineMode = true;
    game->requestDailyShareFever();
    EXPECT_EQ(game->feverRequested, 0);
    game->offlineMode = false;
    game->requestDailyShareFever();
    EXPECT_EQ(game->feverRequested, 1);
    EXPECT_EQ(game->getPlayerInfo().shareRecoverAt, T + 180 * 60);
}

TEST(GameShare, CounterGoesOnFromTheStoredCount) {
    GameWorld world;
    world.stage({});
    GameData* game = world.load({{"shareTwitterCnt", "7"}});
    EXPECT_EQ(game->countShare(), 8u);
    EXPECT_EQ(game->countShare(), 9u);
    EXPECT_EQ(game->getShareTwitterCnt(), 9u);
}

} // namespace
