/*
 * Checks when scheduled callables run, counted in frames of a thirtieth of a second. Each test
 * registers timers under a string key, on a node or directly on the scheduler for a plain object,
 * then advances time with frames(), runFor() or a single step(). Within a frame actions run first,
 * then updates by rising priority, then timers. A timer added while a frame is running waits for
 * the next one.
 */
#include "engine/Scheduler.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::Node;
using Journal = std::vector<std::string>;

namespace {

// A plain Ref and not a Node, so it has no scene to belong to and goes to the scheduler directly
// as a target.
class Service : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(Service)
    bool init() { return true; }
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        runScene(scene);
    }
    engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, ZeroDelayOneShotRunsOnTheNextFrameNeverAtOnce) {
    int outside = 0;
    int inside = 0;
    scene->scheduleOnce([&](float) { ++outside; }, 0, "SCHEDULE_ONCE_DELAY_ANIMATION");
    scene->schedule(
        [&](float) {
            // The starter has interval 0 and would run each frame. It unschedules itself in its
            // first call, so this one-shot is added just once, from inside a running frame.
            scene->scheduleOnce([&](float) { ++inside; }, 0, "SCHEDULE_ONCE_INSIDE");
            scene->unschedule("starter");
        },
        0, "starter");
    EXPECT_EQ(outside, 0);
    frames(1);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(inside, 0) << "scheduled during the frame: waits for the next";
    frames(1);
    EXPECT_EQ(inside, 1);
    frames(5);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(inside, 1);
    EXPECT_FALSE(scene->isScheduled("SCHEDULE_ONCE_DELAY_ANIMATION"));
}

TEST_F(SchedulerTest, OneSecondTimerTicksOnExactFrames) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    // 29 frames are just short of a second and the 30th completes it. The four seconds after that
    // add 120 frames and four more ticks.
    frames(29);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
    runFor(4.0);
    EXPECT_EQ(ticks, 5) << "150 frames, five ticks";
    frames(29);
    EXPECT_EQ(ticks, 5);
}

TEST_F(SchedulerTest, TakenKeyKeepsTheRunningCallableAndOnlyTakesTheInterval) {
    Journal calls;
    scene->schedule([&](float) { calls.push_back("first"); }, 1.0f, "SOUND_FADE");
    frames(15);
    // The key is taken, so this callable is dropped and only the interval changes, from 1 s to 0.5
    // s. The 15 frames already elapsed still count, which is why the next frame fires.
    scene->schedule([&](float) { calls.push_back("second"); }, 0.5f, "SOUND_FADE");
    EXPECT_GE(log.count("already scheduled"), 1);
    frames(1); // 16 frames elapsed: past the new half-second interval
    EXPECT_EQ(calls, (Journal{"first"}));
    frames(15);
    EXPECT_EQ(calls, (Journal{"first", "first"}));
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgainFromInsideItsCall) {
    int runs = 0;
    // The callable captures itself by reference, so the variable has to outlive the timers made
    // from it. Its key must be free again by the time it runs, or the new request would be treated
    // as a duplicate.
    std::function<void(float)> again = [&](float) {
        if (++runs < 3) {
            scene->scheduleOnce(again, 0, "SCHEDULE_ONCE_DELAY_ANIMATION");
        }
    };
    scene->scheduleOnce(again, 0, "SCHEDULE_ONCE_DELAY_ANIMATION");
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 2);
    frames(5);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ALongStepFiresOnceAndKeepsTheGrid) {
    std::vector<float> elapsed;
    scene->schedule([&](float dt) { elapsed.push_back(dt); }, 1.0f, "tick");
    // Passes the marks at 1, 2 and 3 s in one step but gives one call, with the whole 3.5 s as its
    // argument. The half second left over counts towards the mark at 4 s, 15 frames on.
    engine::Director::getInstance()->step(3.5f);
    ASSERT_EQ(elapsed.size(), 1u) << "missed intervals are dropped, not caught up";
    EXPECT_NEAR(elapsed[0], 3.5f, 1e-4);
    frames(14);
    EXPECT_EQ(elapsed.size(), 1u);
    frames(1); // 0.5 s later: back on the whole-second grid
    EXPECT_EQ(elapsed.size(), 2u);
}

TEST_F(SchedulerTest, DelayAndRepeatCount) {
    std::vector<uint64_t> firedAt;
    auto* director = engine::Director::getInstance();
    uint64_t start = director->getTotalFrames();
    // repeat 2: three calls in all, the first after the delay.
    scene->schedule([&](float) { firedAt.push_back(director->getTotalFrames() - start); }, 0.5f, 2, 1.0f,
                    "r");
    runFor(5);
    // The delay of 1 s is 30 frames, and each repeat comes 0.5 s, or 15 frames, later. After the
    // third call the key is free again.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{30, 45, 60}));
    EXPECT_FALSE(scene->isScheduled("r"));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAfterActionsAndBeforeTimers) {
    Journal order;
    struct Updating : Node {
        Journal* order = nullptr;
        std::string label;
        void update(float) override { order->push_back(label); }
    };
    const std::pair<const char*, int> updates[] = {{"five", 5}, {"minus", -10}, {"zero", 0}};
    for (auto [label, priority] : updates) {
        auto* node = new Updating();
        node->order = &order;
        node->label = label;
        scene->addChild(node);
        // Drops the reference that came with new and leaves the scene as the node's owner.
        node->release();
        node->scheduleUpdateWithPriority(priority);
    }
    scene->schedule([&](float) { order.push_back("timer"); }, 0, "timer");
    scene->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
    frames(1);
    EXPECT_EQ(order, (Journal{"action", "minus", "zero", "five", "timer"}));
}

TEST_F(SchedulerTest, PlainObjectsAreNeverPausedAndCanDropAllTheirTimers) {
    Service* service = Service::create();
    // The pool would free the service at the end of the first frame; this reference keeps it until
    // the release() below.
    service->retain();
    int a = 0, b = 0;
    scheduler()->schedule([&](float) { ++a; }, service, 1.0f, false, "monitoringTimer");
    scheduler()->schedule([&](float) { ++b; }, service, 0, false, "other");
    runFor(2);
    // Two seconds are 60 frames: two ticks for the one-second timer, and one call per frame for
    // interval 0.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 60);
    scheduler()->unscheduleAllForTarget(service);
    runFor(2);
    EXPECT_EQ(a, 2);
    service->release();
}

TEST_F(SchedulerTest, ANodeThatRemovesItselfInItsOwnTimerSurvivesTheCallAndGoesAtFrameEnd) {
    struct Tracked : Node {
        bool* freed = nullptr;
        ~Tracked() override { *freed = true; }
    };
    bool freed = false;
    auto* node = new Tracked();
    node->freed = &freed;
    scene->addChild(node);
    node->release();
    bool stillThere = false;
    node->schedule(
        [&, node](float) {
            // Takes away the scene's reference, the last one the test set up, while the node's own
            // callable is still running. The node has to last until the frame ends, or the lines
            // after this would touch freed memory.
            node->removeFromParent();
            stillThere = !freed && node->getParent() == nullptr;
        },
        0, "self");
    frames(1);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(freed);
}

} // namespace
