#include "engine/ActionManager.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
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

#include "support/LogCapture.h"
#include "support/SceneDriver.h"
#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts its destructions, so a test sees when the last reference went.
class Mortal : public Node {
public:
    ENGINE_CREATE_FUNC(Mortal)
    static int deaths;
    ~Mortal() override { ++deaths; }
};
int Mortal::deaths = 0;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        director.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    TestDirector director;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

} // namespace

TEST_F(ActionTest, IntervalActionsReachTheirEndOnTheLastFrame) {
    node->setPosition(10.0f, 20.0f);
    node->runAction(MoveTo::create(1.0f, Vec2(40.0f, 80.0f)));
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
    stepFrames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(40.0f, 80.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Each kind, run for its whole duration from a known start.
    node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(-40.0f, 20.0f)),
                                  ScaleTo::create(0.5f, 2.0f, 0.5f), FadeTo::create(0.5f, 55),
                                  RotateTo::create(0.5f, 270.0f), nullptr));
    runFor(0.5);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getOpacity(), 55);
    // The short way: 0 to 270 turns -90.
    EXPECT_NEAR(node->getRotation(), -90.0f, 1e-3);

    node->runAction(Sequence::create(FadeIn::create(0.1f), ScaleTo::create(0.1f, 1.0f), nullptr));
    stepFrames(3);
    EXPECT_EQ(node->getOpacity(), 255);
    stepFrames(3);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    node->runAction(FadeOut::create(0.2f));
    runFor(0.2);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, ActionsRunFromTheNextFrameAndOnlyOnTheStage) {
    Node* offStage = Node::create();
    offStage->retain();
    offStage->runAction(MoveTo::create(0.1f, Vec2(100.0f, 0.0f)));
    node->runAction(MoveTo::create(0.1f, Vec2(100.0f, 0.0f)));
    EXPECT_EQ(node->getPositionX(), 0.0f);
    stepFrames(3);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    scene->addChild(offStage);
    offStage->release();
    stepFrames(3);
    EXPECT_EQ(offStage->getPositionX(), 100.0f);
}

TEST_F(ActionTest, ZeroDurationActionsCompleteAndRunWhatFollows) {
    std::vector<std::string> calls;
    node->runAction(Sequence::create(MoveTo::create(0.0f, Vec2(5.0f, 5.0f)),
                                     CallFunc::create([&] { calls.push_back("after move"); }),
                                     FadeTo::create(0.0f, 10), DelayTime::create(0.0f),
                                     CallFunc::create([&] { calls.push_back("end"); }), nullptr));
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 5.0f));
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"after move", "end"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Alone, and repeated: all repeats in one step.
    int count = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++count; }), 3));
    node->runAction(ScaleTo::create(0.0f, 3.0f));
    stepFrames(1);
    EXPECT_EQ(count, 3);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
}

TEST_F(ActionTest, SequenceStepsThroughInstantsAtTheirTimes) {
    std::vector<std::string> calls;
    node->setVisible(false);
    node->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f), Place::create(Vec2(7.0f, 8.0f)),
                                     CallFunc::create([&] { calls.push_back("placed"); }),
                                     DelayTime::create(0.5f), Hide::create(), nullptr));
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2());
    stepFrames(14);
    EXPECT_EQ(node->getPosition(), Vec2(7.0f, 8.0f));
    EXPECT_EQ(calls.size(), 1u);
    stepFrames(14);
    EXPECT_TRUE(node->isVisible());
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());

    // A long frame runs everything that fell due in it, in order.
    calls.clear();
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("a"); }), DelayTime::create(1.0f),
                                     CallFunc::create([&] { calls.push_back("b"); }), DelayTime::create(1.0f),
                                     CallFunc::create([&] { calls.push_back("c"); }), nullptr));
    Director::getInstance()->step(5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ActionTest, RepeatAndRepeatForeverCarryTimeAcrossRounds) {
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }), nullptr), 3));
    runFor(0.2);
    EXPECT_EQ(rounds, 2);
    runFor(1.0);
    EXPECT_EQ(rounds, 3);

    int beats = 0;
    Action* forever = node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++beats; }), nullptr)));
    runFor(5.0);
    EXPECT_EQ(beats, 10);
    Director::getInstance()->step(1.25f);
    EXPECT_EQ(beats, 12);
    runFor(0.25);
    EXPECT_EQ(beats, 13);
    EXPECT_FALSE(forever->isDone());
    node->stopAction(forever);
    runFor(2.0);
    EXPECT_EQ(beats, 13);
}

TEST_F(ActionTest, EasingCurves) {
    struct Case {
        const char* name;
        ActionInterval* (*make)(ActionInterval*);
        float expectAtQuarter;
    };
    const Case cases[] = {
        {"ease in 2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 0.0625f},
        {"ease out 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 0.5f},
        {"exponential out",
         [](ActionInterval* a) -> ActionInterval* { return EaseExponentialOut::create(a); },
         1.0f - std::pow(2.0f, -2.5f)},
        {"quartic in", [](ActionInterval* a) -> ActionInterval* { return EaseQuarticIn::create(a); },
         0.00390625f},
    };
    for (const Case& c : cases) {
        node->stopAllActions();
        node->setPosition(0.0f, 0.0f);
        node->runAction(c.make(MoveTo::create(1.2f, Vec2(100.0f, 0.0f))));
        stepFrames(9); // a quarter of 1.2 s
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.expectAtQuarter, 1e-2) << c.name;
        stepFrames(27);
        EXPECT_EQ(node->getPositionX(), 100.0f) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int frame = 0; frame < 30; ++frame) {
        stepFrames(1);
        seen.push_back(node->isVisible());
    }
    // Each half second: hidden for its first half, shown for its second.
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[6]);
    EXPECT_TRUE(seen[8]);
    EXPECT_FALSE(seen[15]);
    EXPECT_TRUE(seen[29]);

    node->runAction(Blink::create(1.0f, 5));
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, TagsFindAndStopActionsAndStoppingDropsAPendingDelay) {
    int fired = 0;
    Action* wait = Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++fired; }), nullptr);
    wait->setTag(5);
    node->runAction(wait);
    Action* other = node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    other->setTag(6);
    EXPECT_EQ(node->getActionByTag(5), wait);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    Action* again = node->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++fired; }), nullptr));
    again->setTag(6);
    node->stopAllActionsByTag(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++fired; }), nullptr));
    runFor(0.5);
    node->stopAllActions();
    runFor(2.0);
    EXPECT_EQ(fired, 0);
}

TEST_F(ActionTest, ANodeRemovedByItsOwnActionIsFreedAfterTheStep) {
    // A popup's closing timeline: fade, remove the popup, and a callable that must not run on a
    // cleaned-up node. A child's action removes its parent, too.
    int afterRemoval = 0;
    Node* popup = Mortal::create();
    scene->addChild(popup);
    popup->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&] { ++afterRemoval; }), nullptr));
    Node* parent = Mortal::create();
    Node* child = Mortal::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([parent] { parent->removeFromParent(); }),
                                      MoveBy::create(1.0f, Vec2(1.0f, 1.0f)), nullptr));
    child->runAction(RepeatForever::create(RotateTo::create(0.5f, 90.0f)));

    runFor(0.1);
    EXPECT_EQ(afterRemoval, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(Mortal::deaths, 3);
    runFor(1.0);
    EXPECT_EQ(afterRemoval, 0);
}

TEST_F(ActionTest, NullsInASequenceAreSkippedAndRunningNullLogs) {
    LogCapture log;
    node->setVisible(false);
    node->runAction(Sequence::create(static_cast<FiniteTimeAction*>(nullptr), Show::create(), nullptr));
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(log.failuresIn("runAction"), 1);
}
