/*
 * Steps timed actions on a node frame by frame and checks the node at chosen moments. Each test
 * gets a node under a running scene and hands it actions with runAction(), which changes nothing
 * until time moves on. It then advances time with frames() or runFor() and reads the node back. A
 * frame lasts a thirtieth of a second, so 0.5 s is 15 frames, and exact counts can tell the frame
 * before an action ends from the one on which it does.
 */
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseExponentialOut.h"
#include "engine/EaseIn.h"
#include "engine/EaseOut.h"
#include "engine/EaseQuarticIn.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, ZeroDurationMoveCompletesAndWhatFollowsRunsInTheSameFrame) {
    int called = 0;
    // None of the four steps has any length, so one step of the sequence must finish them all; at
    // a frame each, called would still be 0 after frames(1). The closing nullptr is optional: the
    // other tests leave it out.
    node->runAction(Sequence::create(MoveTo::create(0, Vec2(100, 50)), CallFunc::create([&] { ++called; }),
                                     DelayTime::create(0), CallFunc::create([&] { ++called; }), nullptr));
    EXPECT_EQ(called, 0);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceTimingIsExactInWholeFrames) {
    int called = 0;
    // The move covers 30 units in 15 frames, 2 a frame, so 7 frames give 14. The delay takes the
    // next 15, which puts the callable on frame 30: not yet run after 7 + 8 + 14 = 29.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), DelayTime::create(0.5f),
                                     CallFunc::create([&] { ++called; })));
    frames(7);
    EXPECT_NEAR(node->getPositionX(), 14, 1e-3);
    frames(8);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    frames(14);
    EXPECT_EQ(called, 0);
    frames(1); // one second in all
    EXPECT_EQ(called, 1);
}

// A dragged node that is also lifted: a position set while a move runs is kept, the move adds to it.
TEST_F(ActionTest, MoveByAddsToAPositionSetWhileItRuns) {
    node->setPosition(Vec2(10, 10));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    node->setPosition(Vec2(200, 300)); // before the first step
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 360, 1e-3);

    // Starts from (200, 360), so x is 215 halfway. The jump in y must survive the second half,
    // which ends at x 230 with y still at 260.
    node->runAction(MoveBy::create(1, Vec2(30, 0)));
    frames(15);
    node->setPosition(node->getPosition() + Vec2(0, -100));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 230, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 260, 1e-3);
}

TEST_F(ActionTest, StoppingTheNodesActionsDropsAPendingDelayAndWhatFollows) {
    int called = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++called; })));
    // 10 frames of the 15 the delay needs, so the sequence is stopped while it still waits.
    frames(10);
    node->stopAllActions();
    runFor(2);
    EXPECT_EQ(called, 0);
}

TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped) {
    Action* blink = node->runAction(RepeatForever::create(Blink::create(1, 2)));
    blink->setTag(7);
    Action* move = node->runAction(MoveBy::create(1, Vec2(10, 0)));
    move->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), blink);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(10);
    node->stopActionByTag(7);
    EXPECT_TRUE(node->isVisible()) << "a stopped blink gives the node back its visibility";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PropertyActionsReachTheirEndValues) {
    node->setOpacity(200);
    node->setRotation(350);
    // The three run side by side: scale and rotation are done at 0.5 s, while the fade is halfway
    // from 200 to 100. The angle rises by 20 and stays at 370; it is not wrapped to 10.
    node->runAction(
        Spawn::create(ScaleTo::create(0.5f, 2.0f), RotateTo::create(0.5f, 10), FadeTo::create(1, 100)));
    frames(15);
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_NEAR(node->getRotation(), 370, 1e-3) << "the short way round, through 360";
    EXPECT_NEAR(node->getOpacity(), 150, 1);
    frames(15);
    EXPECT_EQ(node->getOpacity(), 100);

    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1, 0.5f), FadeOut::create(0.2f), Hide::create(),
                                     Place::create(Vec2(7, 8)), FadeIn::create(0), Show::create()));
    runFor(1);
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfPassesAndForeverKeepsItsRhythm) {
    int passes = 0;
    // Three passes of 0.2 s are over at 0.6 s, so the count must not move in the next second. The
    // endless one takes 3 frames a pass, 10 passes a second; a frame lost between passes would
    // leave only 7.
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++passes; })), 3));
    int loops = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++loops; }))));
    runFor(1);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(loops, 10);
    runFor(1);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(loops, 20);
}

TEST_F(ActionTest, BlinkTogglesVisibility) {
    node->runAction(Blink::create(1, 2)); // hidden for the first half of each half second
    // A blink takes 15 frames here: frame 3 falls in its hidden half, frame 12 in its visible
    // half, and frame 30 ends the action.
    frames(3);
    EXPECT_FALSE(node->isVisible());
    frames(9);
    EXPECT_TRUE(node->isVisible());
    frames(18);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasingCurves) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float atQuarter; // x after a quarter of the time, moving 0 -> 100
    };
    // At t = 0.25 the curves give 0.25^2 = 0.0625, 0.25^(1/2) = 0.5, 1 - 2^(-10 * 0.25) = about
    // 0.823 and 0.25^4 = 1/256, each times 100 units.
    const Case cases[] = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 6.25f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 50.0f},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         100.0f * (1 - std::pow(2.0f, -2.5f))},
        {"EaseQuarticIn", [](ActionInterval* a) { return EaseQuarticIn::create(a); }, 100.0f / 256},
    };
    for (const Case& c : cases) {
        node->stopAllActions();
        // MoveTo starts from where the node is, so without this reset the second case would begin
        // at its target. 1.2 s is 36 frames, and 9 are the quarter.
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveTo::create(1.2f, Vec2(100, 0))));
        frames(9);
        EXPECT_NEAR(node->getPositionX(), c.atQuarter, 0.01) << c.name;
        frames(27);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << c.name;
    }
}

TEST_F(ActionTest, ANodeRemovedByItsOwnCallbackSurvivesTheCall) {
    struct Tracked : Node {
        bool* freed = nullptr;
        ~Tracked() override { *freed = true; }
    };
    bool freed = false;
    auto* popup = new Tracked();
    popup->freed = &freed;
    node->addChild(popup);
    // Gives up the reference that came with new; the parent now keeps the popup, so removing it
    // can really free it.
    popup->release();
    auto* child = Node::create();
    popup->addChild(child);

    bool afterRemoval = false;
    int later = 0;
    // The last-frame callable of a popup's own animation removes the popup; a child's action does too.
    popup->runAction(Sequence::create(CallFunc::create([&] {
                                          popup->removeFromParent();
                                          // Read inside the callable, right after the removal:
                                          // true means the popup was not destroyed while its own
                                          // action was still running.
                                          afterRemoval = !freed;
                                      }),
                                      CallFunc::create([&] { ++later; })));
    child->runAction(CallFunc::create([&] { popup->removeFromParent(); }));
    frames(1);
    EXPECT_TRUE(afterRemoval);
    EXPECT_EQ(later, 0) << "removal with clean-up stopped the rest of the sequence";
    EXPECT_TRUE(freed);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOffItsParent) {
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    frames(3);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

} // namespace
