/*
 * Checks the fixture that engine tests build on: a director with no running scene, a 640 by 1136
 * window and 30 frames a second, plus a clock that starts at a fixed time. The cases then step
 * frames, move the clock by hand and tap at a node that is not there.
 */
#include "engine/DeviceClock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

class EngineDriverTest : public EngineTest {};

TEST_F(EngineDriverTest, StartsFreshWithTheGameWindowAndAFixedClock) {
    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 30, 1e-9);
    EXPECT_EQ(director->getWinSize(), engine::Size(640, 1136));
    EXPECT_EQ(engine::DeviceClock::now(), EngineDriver::kDefaultNow);
}

TEST_F(EngineDriverTest, RunForStepsWholeFramesAndTheClockFollowsInWholeSeconds) {
    runScene(engine::Scene::create());
    auto* director = engine::Director::getInstance();
    uint64_t start = director->getTotalFrames();
    runFor(0.5);
    // At 1/30 s a frame, half a second is 15 frames.
    EXPECT_EQ(director->getTotalFrames() - start, 15u);
    EXPECT_EQ(engine::DeviceClock::now(), EngineDriver::kDefaultNow + 0) << "half a second: same second";
    runFor(0.5);
    EXPECT_EQ(engine::DeviceClock::now(), EngineDriver::kDefaultNow + 1);
    driver.advanceClock(3600); // the player was away for an hour
    // The jump adds to the second already stepped: 1 + 3600 = 3601.
    EXPECT_EQ(engine::DeviceClock::now(), EngineDriver::kDefaultNow + 3601);
}

TEST_F(EngineDriverTest, TapOnAMissingNodeSendsNothing) {
    runScene(engine::Scene::create());
    EXPECT_FALSE(tap("//nothing"));
    EXPECT_EQ(press("//nothing"), 0);
}

} // namespace
