/*
 * Runs timelines on node trees loaded from layout files and checks what the nodes show at known
 * frames. Loaded builds a stage, a tree and a timeline running on it. A test then plays a range or
 * jumps to a frame, lets stage frames pass and reads positions, visibility or rotation from the
 * tree. Running the action only binds it to the tree; play or a goto call chooses what it shows. A
 * last-frame callable has to be set after play, because play clears it.
 */
#include "engine/TimelineAction.h"
#include "engine/ActionPlayer.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "support/LogCapture.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>
#include <vector>

using engine::LayoutLoader;
using engine::Node;
using engine::TimelineAction;
using engine::Vec2;

namespace {

// every_type.csb: "in" 0-30 moves "icon" from (100, 200) to (400, 200); "out" 31-60; "panel" hides at 45.
// A frame of 1/30 s is two timeline frames.
struct Loaded {
    // Members are built in this order and destroyed in reverse, so the stage exists before the log
    // and outlives it. The two raw pointers below are not deleted by this struct.
    WidgetStage stage;
    LogCapture log;
    Node* root;
    TimelineAction* timeline;

    // The search path has to come first, because both loads name the file without a directory. The
    // tree and the timeline are separate loads of the same file and meet only in runAction.
    Loaded() {
        engine::FileUtils::getInstance()->addSearchPath(std::string(LIRRA_TEST_SOURCE_DIR) +
                                                        "/tests/fixtures/layouts");
        root = LayoutLoader::createNode("every_type.csb");
        timeline = LayoutLoader::createTimeline("every_type.csb");
        stage.add(root);
        root->runAction(timeline);
    }
    Node* icon() const { return root->getChildByPath("panel/icon"); }
};

} // namespace

TEST(TimelineAction, PlaysANamedAnimationOnTheTreeByNames) {
    Loaded t;
    EXPECT_TRUE(t.timeline->isAnimationInfoExists("in"));
    EXPECT_FALSE(t.timeline->isAnimationInfoExists("nope"));
    EXPECT_EQ(t.timeline->getAnimationInfo("out").start, 31);
    EXPECT_EQ(t.timeline->getAnimationInfo("out").end, 60);
    EXPECT_EQ(t.timeline->getDuration(), 60);

    ASSERT_TRUE(t.timeline->play("in", false));
    EXPECT_EQ(t.icon()->getPosition(), Vec2(100, 200)); // the start frame shows at once
    t.stage.frames(5);                                  // frame 10
    // Frame 10 is a third of the way through 0-30, so x is 100 + 300 * 10 / 30 = 200.
    EXPECT_EQ(t.icon()->getPosition(), Vec2(200, 200));
    EXPECT_EQ(t.root->getChildByPath("panel/text")->getColor(), engine::Color3B(255, 0, 0));
    t.stage.frames(10);
    EXPECT_EQ(t.icon()->getPosition(), Vec2(400, 200));
    // Ten more stage frames reach frame 30, the end of the range. Without looping the playback
    // stops there and leaves the icon at its last position.
    EXPECT_FALSE(t.timeline->isPlaying());

    EXPECT_FALSE(t.timeline->play("nope", false));
    EXPECT_TRUE(t.log.contains("no animation \"nope\""));
}

TEST(TimelineAction, GoToFrameAndPauseAtTheUsualFrames) {
    Loaded t;
    struct Case {
        int frame;
        float iconX;
        bool panelVisible;
    };
    // Frame 5 gives 100 + 300 * 5 / 30 = 150. After frame 30 the icon holds its last keyframe, and
    // 99 lies past the duration of 60, so it shows the same as 60.
    const Case cases[] = {
        {0, 100, true}, {5, 150, true}, {30, 400, true}, {31, 400, true}, {60, 400, false}, {99, 400, false},
    };
    for (const Case& c : cases) {
        t.timeline->gotoFrameAndPause(c.frame);
        // Stage time goes on after the jump; a paused timeline must not move with it.
        t.stage.frames(3);
        EXPECT_FALSE(t.timeline->isPlaying());
        EXPECT_FLOAT_EQ(t.icon()->getPositionX(), c.iconX) << c.frame;
        EXPECT_EQ(t.root->getChildByName("panel")->isVisible(), c.panelVisible) << c.frame;
    }
}

TEST(TimelineAction, LastFrameCallableOncePerRangeEveryLoopReentrantAndReplaced) {
    Loaded t;
    int calls = 0;
    t.timeline->play("in", false);
    t.timeline->setLastFrameCallFunc([&] { ++calls; });
    // 40 stage frames are 80 timeline frames, far beyond the end at 30, so a callable repeated
    // after the stop would be counted.
    t.stage.frames(40);
    EXPECT_EQ(calls, 1);

    // Looping: every pass.
    calls = 0;
    t.timeline->gotoFrameAndPlay(0, 10, true);
    t.timeline->setLastFrameCallFunc([&] { ++calls; });
    t.stage.frames(15); // 30 frames: three passes of 10
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(t.timeline->isPlaying());

    // Each play clears the callable.
    calls = 0;
    t.timeline->play("in", false);
    // 40 timeline frames take "in" past its end, so zero calls means that the callable was
    // dropped, not that the end was never reached.
    t.stage.frames(20);
    EXPECT_EQ(calls, 0);

    // The callable starts the next range from inside itself; that one's callable then runs once.
    std::vector<std::string> order;
    t.timeline->play("in", false);
    // The inner set call replaces this callable while it is still running, so the playback has to
    // cope with its stored function being overwritten in the middle of a call.
    t.timeline->setLastFrameCallFunc([&] {
        order.push_back("in");
        t.timeline->play("out", false);
        t.timeline->setLastFrameCallFunc([&] { order.push_back("out"); });
    });
    // 120 timeline frames leave ample room for the 30 of "in" and the 29 of "out". The hidden
    // panel shows that "out" really ran past frame 45.
    t.stage.frames(60);
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(t.root->getChildByName("panel")->isVisible());
}

TEST(TimelineAction, SpeedPauseResumeAndStoppingTheNodesActions) {
    struct Case {
        float speed;
        int frames;
        float iconX;
    };
    // Timeline frames passed are stage frames * 2 * speed. For 0.35 that is 30 * 2 * 0.35 = 21, so
    // x is 100 + 300 * 21 / 30 = 310. The tolerance below allows for float rounding.
    const Case cases[] = {{0.5f, 10, 200}, {2.0f, 5, 300}, {0.35f, 30, 310}};
    for (const Case& c : cases) {
        Loaded t;
        t.timeline->play("in", false);
        t.timeline->setTimeSpeed(c.speed);
        t.stage.frames(c.frames);
        EXPECT_NEAR(t.icon()->getPositionX(), c.iconX, 0.01) << c.speed;
    }

    Loaded t;
    t.timeline->play("in", false);
    t.stage.frames(5);
    t.timeline->pause();
    t.stage.frames(5);
    EXPECT_EQ(t.timeline->getCurrentFrame(), 10);
    t.timeline->resume();
    t.stage.frames(5);
    // The five stage frames spent paused are not caught up: playback goes on from 10 and five more
    // frames give 20.
    EXPECT_EQ(t.timeline->getCurrentFrame(), 20);

    // Stopping hands the action back to its last owner: keep it to ask it.
    t.timeline->retain();
    t.root->stopAllActions();
    EXPECT_FALSE(t.timeline->isPlaying());
    // Balances the retain above. The timeline pointer must not be used from here on; the remaining
    // checks ask only the tree.
    t.timeline->release();
    const Vec2 at = t.icon()->getPosition();
    t.stage.frames(5);
    EXPECT_EQ(t.icon()->getPosition(), at);
}

TEST(TimelineAction, RunsOnATreeLoadedFromAnotherFile) {
    Loaded t;
    // child.csb turns "star" from 0 to 90 degrees over frames 0-10; its tree sits in every_type.csb.
    TimelineAction* child = LayoutLoader::createTimeline("child.csb");
    ASSERT_NE(child, nullptr);
    Node* nested = t.root->getChildByName("FileNode_1");
    nested->runAction(child);
    child->play("loop", true);
    t.stage.frames(2);
    // Two stage frames are four timeline frames, so the star stands at 90 * 4 / 10 = 36 degrees.
    EXPECT_FLOAT_EQ(nested->getChildByName("star")->getRotation(), 36);

    // And the other way: a tree loaded on its own, the timeline of the file that nests it.
    Node* standalone = LayoutLoader::createNode("child.csb");
    t.stage.add(standalone);
    // The child action is still running on the nested tree, so the second tree gets an action of
    // its own.
    TimelineAction* clone = child->clone();
    standalone->runAction(clone);
    clone->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(standalone->getChildByName("star")->getRotation(), 45);
}

TEST(TimelineAction, PlayedBeforeRunningShowsOnceItRuns) {
    Loaded t;
    TimelineAction* early = LayoutLoader::createTimeline("every_type.csb");
    // There is no tree to write to yet, so the frame has to be remembered until the action runs on
    // one.
    early->gotoFrameAndPause(30);
    Node* other = LayoutLoader::createNode("every_type.csb");
    t.stage.add(other);
    other->runAction(early);
    t.stage.frames(1);
    EXPECT_FLOAT_EQ(other->getChildByPath("panel/icon")->getPositionX(), 400);
}

TEST(ActionPlayer, PlaysANamedAnimationOfAFileOnItsLastTree) {
    Loaded t;
    // The player is given only a file name and finds the tree itself, here the one the fixture
    // loaded. The fixture's own timeline runs on that tree too, but was never told to play.
    TimelineAction* played = engine::ActionPlayer::getInstance()->playActionByName("every_type.csb", "in");
    ASSERT_NE(played, nullptr);
    t.stage.frames(15);
    EXPECT_EQ(t.icon()->getPosition(), Vec2(400, 200));

    // A second play replaces the first.
    engine::ActionPlayer::getInstance()->playActionByName("every_type.csb", "out");
    EXPECT_EQ(t.root->getNumberOfRunningActions(), 2u); // the fixture's own timeline and one player's

    // Null has two causes here: a known file without that animation, and a file of which no tree
    // was loaded.
    EXPECT_EQ(engine::ActionPlayer::getInstance()->playActionByName("every_type.csb", "nope"), nullptr);
    EXPECT_EQ(engine::ActionPlayer::getInstance()->playActionByName("never_loaded.csb", "in"), nullptr);
    EXPECT_TRUE(t.log.contains("no tree of never_loaded.csb"));
}
