/*
 * Steps the Director frame by frame and checks scene changes, transitions, design size, pausing
 * and the task queue. Scene changes are requested first and carried out by a later frame, so the
 * tests ask, step frames and then compare. RecordingScene writes its enter and exit hooks to the
 * journal, which makes the order of the hooks the main evidence. Tests clear the journal after
 * setting up, so that only the change under test is left in it. Times are counted in frames at 30
 * per second.
 */
#include "engine/Director.h"
#include "HookRecorder.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Scheduler.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionScene.h"
#include "support/EngineTest.h"

#include <thread>

using engine::Director;
using Journal = std::vector<std::string>;

namespace {

class DirectorTest : public EngineTest {
protected:
    Director* director = Director::getInstance();
    // Scenes are given its address and write to it from their hooks.
    Journal journal;
};

TEST_F(DirectorTest, TheFirstSceneStartsAtTheEndOfTheNextFrame) {
    auto* scene = RecordingScene::create("A", &journal);
    director->runWithScene(scene);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(journal, (Journal{"A:enter", "A:enterFinished"}));
}

TEST_F(DirectorTest, DirectReplacementLeavesTheOldSceneBeforeTheNewOneEnters) {
    auto* a = RecordingScene::create("A", &journal);
    runScene(a);
    journal.clear();
    runScene(RecordingScene::create("B", &journal));
    // With no transition the scenes never overlap: both exit hooks of A are done before B enters.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "B:enter", "B:enterFinished"}));
}

TEST_F(DirectorTest, FadeKeepsBothScenesOnStageAndSwapsHalfway) {
    auto* a = RecordingScene::create("A", &journal);
    a->retain(); // looked at after the director has let it go
    runScene(a);
    journal.clear();
    auto* b = RecordingScene::create("B", &journal);
    runScene(engine::TransitionFade::create(1.0f, b));
    // Compared with a direct replacement, "A:exit" and "B:enterFinished" are held back until the
    // transition has ended.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled()) << "no touches during a transition";

    frames(15); // half of one second: covered, then swapped
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    frames(15); // uncovered; the swap of running scenes comes one frame later
    EXPECT_NE(director->getRunningScene(), b);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:enterFinished"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    a->release();
}

TEST_F(DirectorTest, TransitionBaseRunsUntilTheGameFinishesIt) {
    auto* a = RecordingScene::create("A", &journal);
    runScene(a);
    journal.clear();
    auto* b = RecordingScene::create("B", &journal);
    // A duration of 0 does not end this transition by itself: the 90 frames below are three
    // seconds, and it is still the running scene after them.
    auto* curtain = engine::TransitionScene::create(0, b);
    runScene(curtain);
    // The game shows and hides the scenes itself behind its curtain.
    b->setVisible(false);
    frames(90);
    EXPECT_EQ(director->getRunningScene(), curtain);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    // finish swaps the visibility at once, overriding the setVisible above, but the running scene
    // changes only in the next frame.
    curtain->finish();
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "B:enter", "A:exit", "B:enterFinished"}));
}

TEST_F(DirectorTest, ATransitionReplacedBeforeItFinishesTakesBothScenesOffTheStage) {
    // A screen that moves again while its curtain is still closed: the scene behind the curtain never
    // finished entering, so it leaves with the curtain instead of staying on the stage unseen.
    runScene(RecordingScene::create("A", &journal));
    auto* b = RecordingScene::create("B", &journal);
    b->retain(); // looked at after the director has let it go
    runScene(engine::TransitionScene::create(0, b));
    journal.clear();
    runScene(RecordingScene::create("C", &journal));
    // A got its exitStart when the transition began, before the journal was cleared, so only its
    // exit is left. B entered but never finished entering, and still gets both exit hooks.
    EXPECT_EQ(journal, (Journal{"A:exit", "B:exitStart", "B:exit", "C:enter", "C:enterFinished"}));
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    b->release();
}

TEST_F(DirectorTest, FixedHeightDesignOnWindowsOfOtherShapes) {
    struct Case {
        float windowW, windowH;
        float designW; // the height is always 1136
    };
    // The width is 1136 times the window's width over its height: 1080 / 1920 gives 639, 1536 /
    // 2048 gives 852 and 320 / 568 gives 640.
    const Case cases[] = {
        {640, 1136, 640},
        {1080, 1920, 639}, // slightly narrower
        {1536, 2048, 852}, // wider than 640:1136: margins at both sides of the design area
        {320, 568, 640},
    };
    for (const Case& c : cases) {
        setWindowSize(c.windowW, c.windowH);
        engine::Size win = director->getWinSize();
        EXPECT_NEAR(win.width, c.designW, 0.01) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(win.height, 1136);
        EXPECT_EQ(director->getVisibleSize(), win);
        EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2(0, 0));
    }
    // Window pixels (top-left origin) to design points.
    setWindowSize(1536, 2048);
    // 768 is half of 1536, which gives half of 852 points. Pixel row 0 is the top edge, which is
    // 1136 in design points because y grows upwards there.
    engine::Vec2 p = director->getOpenGLView()->convertToDesign(768, 0);
    EXPECT_NEAR(p.x, 426, 0.01);
    EXPECT_NEAR(p.y, 1136, 0.01);
}

TEST_F(DirectorTest, PauseAndStoppedLoopFreezeTimeButStillDrainTheQueue) {
    runScene(engine::Scene::create());
    int ticks = 0;
    // An interval of 0 makes the timer fire once per frame, so ticks counts the frames that really
    // ran.
    director->getRunningScene()->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);

    director->pause();
    // Pausing and stopping are separate states, and the posted task below undoes both.
    director->stopAnimation();
    uint64_t before = director->getTotalFrames();
    frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director->getTotalFrames(), before);

    // The way a host callback brings the engine back while it is paused: through the queue.
    engine::TaskQueue::getInstance()->post([&] {
        director->resume();
        director->startAnimation();
    });
    frames(1);
    EXPECT_EQ(ticks, 3) << "the queue drains first, so the resuming frame already runs";
    EXPECT_EQ(director->getTotalFrames(), before + 1);
}

TEST_F(DirectorTest, EndLeavesTheSceneAndStopsStepping) {
    runScene(RecordingScene::create("A", &journal));
    journal.clear();
    director->end();
    // The exit hooks run within this frame, and the director is left without a running scene.
    frames(1);
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, CallsPostedFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    runScene(engine::Scene::create());
    Journal order;
    director->getRunningScene()->schedule([&](float) { order.push_back("timer"); }, 0, "tick");
    std::thread worker([&] { engine::TaskQueue::getInstance()->post([&] { order.push_back("task"); }); });
    // Joining first makes sure the task is in the queue, so the empty order shows that posting
    // does not run it on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (Journal{"task", "timer"}));
}

TEST_F(DirectorTest, MainLoopStepsTheFrameInterval) {
    director->setAnimationInterval(1.0 / 30);
    runScene(engine::Scene::create());
    double before = director->getTotalTime();
    // One call advances the total time by the interval set above, not by the time the call really
    // takes; the tolerance of a microsecond would expose the difference.
    director->mainLoop();
    EXPECT_NEAR(director->getTotalTime() - before, 1.0 / 30, 1e-6);
}

} // namespace
