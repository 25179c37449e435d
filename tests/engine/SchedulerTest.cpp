#include "engine/Scheduler.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include "support/SceneDriver.h"
#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Director;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::Scheduler;

namespace {

// Steps one frame at a time and answers, for each call of the counter, the frame (1 = the first frame
// after this call) in which it happened.
std::vector<int> framesOfCalls(const int& calls, int frames) {
    std::vector<int> at;
    int seen = calls;
    for (int frame = 1; frame <= frames; ++frame) {
        stepFrames(1);
        for (; seen < calls; ++seen) {
            at.push_back(frame);
        }
    }
    return at;
}

// Counts its destructions, so a test sees when the last reference went.
class Mortal : public Node {
public:
    ENGINE_CREATE_FUNC(Mortal)
    static int deaths;
    ~Mortal() override { ++deaths; }
};
int Mortal::deaths = 0;

// A plain reference-counted target, as services use (never on the stage, never paused).
class Service : public Ref {
public:
    Service() = default;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        director.runScene(scene);
    }
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

    TestDirector director;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(SchedulerTest, OneSecondTimerTicksOnItsBoundaries) {
    // Frames of 1/30 s: the tick is due on frames 30, 60, ... exactly, never a frame late.
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    EXPECT_EQ(framesOfCalls(ticks, 180), (std::vector<int>{30, 60, 90, 120, 150, 180}));
}

TEST_F(SchedulerTest, ZeroDelayOneShotRunsOnTheNextFrameNeverAtOnce) {
    int runs = 0;
    scene->scheduleOnce([&](float) { ++runs; }, 0.0f, "start");
    EXPECT_EQ(runs, 0);
    stepFrames(1);
    EXPECT_EQ(runs, 1);
    stepFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(scene->isScheduled("start"));

    // Scheduled from inside a frame's callback: still the next frame, not later in the same frame.
    int nested = 0;
    scene->scheduleOnce([&](float) { scene->scheduleOnce([&](float) { ++nested; }, 0.0f, "second"); }, 0.0f,
                        "first");
    stepFrames(1);
    EXPECT_EQ(nested, 0);
    stepFrames(1);
    EXPECT_EQ(nested, 1);

    // A one-shot that schedules its own key again from its call (a retry): the key is free by then.
    int retries = 0;
    std::function<void(float)> retry = [&](float) {
        if (++retries < 3) {
            scene->scheduleOnce(retry, 0.0f, "retry");
        }
    };
    scene->scheduleOnce(retry, 0.0f, "retry");
    stepFrames(1);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(scene->isScheduled("retry"));
    stepFrames(5);
    EXPECT_EQ(retries, 3);
}

TEST_F(SchedulerTest, ATakenKeyKeepsItsCallableAndTakesTheNewInterval) {
    std::vector<std::string> calls;
    scene->schedule([&](float) { calls.push_back("first"); }, 1.0f, "fade");
    runFor(0.5);
    scene->schedule([&](float) { calls.push_back("second"); }, 0.25f, "fade");
    // The elapsed time stays: 0.53 s is past the new interval, so it fires on the next frame.
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    runFor(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST_F(SchedulerTest, RepeatCountDelayAndUnschedule) {
    // repeat 2: three calls in all, the first after the delay, then every interval.
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0.5f, 2, 1.0f, "burst");
    EXPECT_EQ(framesOfCalls(calls, 300), (std::vector<int>{30, 45, 60}));
    EXPECT_FALSE(scene->isScheduled("burst"));

    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.1f, "a");
    scene->schedule([&](float) { ++ticks; }, 0.1f, "b");
    scene->unschedule("a");
    runFor(1.0);
    EXPECT_EQ(ticks, 10);
    scene->unscheduleAllCallbacks();
    runFor(1.0);
    EXPECT_EQ(ticks, 10);
}

TEST_F(SchedulerTest, ALongStepFiresOnceAndKeepsTheGrid) {
    // The rule: at most one call per step, with the time since the last call; missed intervals are
    // dropped, and the next call stays on the timer's original grid of whole intervals.
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, 1.0f, "tick");
    Director::getInstance()->step(3.5f);
    EXPECT_EQ(dts, (std::vector<float>{3.5f}));
    Director::getInstance()->step(0.4f);
    EXPECT_EQ(dts.size(), 1u);
    Director::getInstance()->step(0.1f);
    EXPECT_EQ(dts.size(), 2u);

    // Each long step counts as one call towards a repeat limit.
    int limited = 0;
    scene->schedule([&](float) { ++limited; }, 1.0f, 1, 0.0f, "twice");
    Director::getInstance()->step(10.0f);
    EXPECT_EQ(limited, 1);
    Director::getInstance()->step(10.0f);
    Director::getInstance()->step(10.0f);
    EXPECT_EQ(limited, 2);

    // Interval 0: once per frame, with the frame's dt.
    std::vector<float> every;
    scene->schedule([&](float dt) { every.push_back(dt); }, 0.0f, "every");
    Director::getInstance()->step(2.0f);
    EXPECT_EQ(every, (std::vector<float>{2.0f}));
}

TEST_F(SchedulerTest, TimersOfANodeOffTheStageWaitUntilItEnters) {
    Node* node = Node::create();
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f / 30, "tick");
    node->scheduleOnce([&](float) { ticks += 100; }, 0.0f, "once");
    stepFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(node->isScheduled("once"));

    scene->addChild(node);
    node->release();
    stepFrames(1);
    EXPECT_EQ(ticks, 101);

    node->retain();
    node->removeFromParentAndCleanup(false);
    stepFrames(5);
    EXPECT_EQ(ticks, 101);
    scene->addChild(node);
    node->release();
    stepFrames(2);
    EXPECT_EQ(ticks, 103);

    // Removal with clean-up drops the timers for good.
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    scene->addChild(node);
    node->release();
    stepFrames(2);
    EXPECT_EQ(ticks, 103);
}

TEST_F(SchedulerTest, PlainRefTargetsRunWithoutAStage) {
    Service* service = new Service();
    int ticks = 0;
    scheduler()->schedule([&](float) { ++ticks; }, service, 1.0f, false, "poll");
    EXPECT_TRUE(scheduler()->isScheduled("poll", service));
    runFor(3.0);
    EXPECT_EQ(ticks, 3);
    scheduler()->unscheduleAllForTarget(service);
    runFor(3.0);
    EXPECT_EQ(ticks, 3);
    service->release();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> order;
    class Updater : public Node {
    public:
        ENGINE_CREATE_FUNC(Updater)
        std::vector<std::string>* order = nullptr;
        std::string label;
        void update(float) override { order->push_back(label); }
    };
    auto make = [&](const std::string& label, int priority) {
        Updater* node = Updater::create();
        node->order = &order;
        node->label = label;
        scene->addChild(node);
        node->scheduleUpdateWithPriority(priority);
        return node;
    };
    scene->schedule([&](float) { order.push_back("timer"); }, 0.0f, "timer");
    make("late", 5);
    make("default", 0);
    Updater* first = make("removal queue", -10);
    make("default 2", 0);
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"removal queue", "default", "default 2", "late", "timer"}));

    // A second scheduleUpdate changes nothing; unscheduling stops it.
    order.clear();
    first->scheduleUpdateWithPriority(100);
    first->unscheduleUpdate();
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"default", "default 2", "late", "timer"}));
}

TEST_F(SchedulerTest, ATargetDestroyedInsideItsOwnCallbackIsFreedAfterIt) {
    // The last-frame callable of a popup removes the popup: the timer's node dies during its own call,
    // while a sibling timer of the same node is still due in the same frame.
    Node* popup = Mortal::create();
    scene->addChild(popup);
    bool sawNodeAliveInCall = false;
    int later = 0;
    popup->scheduleOnce(
        [&, popup](float) {
            popup->removeFromParent();
            sawNodeAliveInCall = popup->getReferenceCount() >= 1 && popup->getParent() == nullptr;
        },
        0.0f, "close");
    popup->scheduleOnce([&](float) { ++later; }, 0.0f, "after");
    stepFrames(1);
    EXPECT_TRUE(sawNodeAliveInCall);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Mortal::deaths, 1);
    stepFrames(2);
    EXPECT_EQ(later, 0);

    // A plain target released by its own repeating callback.
    Service* service = new Service();
    int calls = 0;
    scheduler()->schedule(
        [&, service](float) {
            ++calls;
            scheduler()->unscheduleAllForTarget(service);
            service->release();
        },
        service, 0.0f, false, "once");
    Director::getInstance()->step(1.0f);
    EXPECT_EQ(calls, 1);
}
