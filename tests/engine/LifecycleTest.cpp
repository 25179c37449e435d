/*
 * Checks when a node's hooks fire and when its timers and actions advance. The recording nodes
 * write each hook into one shared journal, which is cleared between steps so that a comparison
 * covers a single move on or off the stage. The second test drives a timer and a move by counted
 * frames while the node is added, taken off and added again.
 */
#include "HookRecorder.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

using engine::Node;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, ChildrenFollowTheirParentOnAndOffTheStage) {
    auto* scene = RecordingScene::create("scene", &journal);
    auto* child = RecordingNode::create("child", &journal);
    scene->addChild(child);
    runScene(scene);
    // The base runs first, so a child's hook is written before its parent's.
    EXPECT_EQ(journal, (Journal{"child:enter", "scene:enter", "child:enterFinished", "scene:enterFinished"}));
    EXPECT_TRUE(child->isRunning());

    journal.clear();
    auto* late = RecordingNode::create("late", &journal);
    child->addChild(late);
    EXPECT_EQ(journal, (Journal{"late:enter", "late:enterFinished"}));

    journal.clear();
    child->removeFromParent();
    EXPECT_EQ(journal, (Journal{"late:exitStart", "child:exitStart", "late:exit", "child:exit"}));
    EXPECT_FALSE(late->isRunning());
}

TEST_F(LifecycleTest, TimersAndActionsWaitUntilTheNodeIsOnTheStage) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    Node* node = Node::create();
    node->retain(); // off the stage for a while: nothing else holds it
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(engine::MoveBy::create(1, engine::Vec2(30, 0)));
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node);
    frames(3);
    EXPECT_EQ(ticks, 3);
    // The move covers 30 points in 1 second, so 3 points after 3 frames means steps of 1/30
    // second.
    EXPECT_NEAR(node->getPositionX(), 3, 1e-3);

    node->removeFromParentAndCleanup(false); // off the stage: held, not dropped
    frames(3);
    EXPECT_EQ(ticks, 3);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(ticks, 4);
    // Position 4 shows that the move went on from 3: the 3 frames off the stage were neither
    // counted nor caught up.
    EXPECT_NEAR(node->getPositionX(), 4, 1e-3);
    node->release();
}

} // namespace
