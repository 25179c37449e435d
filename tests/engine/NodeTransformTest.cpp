/*
 * Checks the geometry of a node against positions worked out by hand: conversion between world and
 * node space, hit tests and bounding boxes under scale, rotation and anchor. It also covers the
 * plain look properties and visibility through a parent. Expected values follow from the anchor
 * being a fraction of the content size, with the node's position saying where that anchor lies in
 * its parent.
 */
#include "engine/Node.h"
#include "support/EngineTest.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class NodeTransformTest : public EngineTest {};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(NodeTransformTest, WorldAndNodeSpaceThroughAScaledOffsetParent) {
    // Like the design-area root on a wide window: scaled and shifted sideways.
    Node* base = Node::create();
    base->setContentSize(Size(640, 1136));
    base->setAnchorPoint(Vec2(0.5f, 0));
    base->setPosition(Vec2(400, 0));
    base->setScale(0.5f);
    Node* child = Node::create();
    child->setContentSize(Size(100, 50));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(Vec2(320, 568));
    base->addChild(child);

    // base's left edge is at 400 - 320 * 0.5 = 240.
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(240 + (320 - 50) * 0.5f, (568 - 25) * 0.5f));
    // The child's centre is at x 320 in the base, so 240 + 320 * 0.5 = 400, and 568 * 0.5 = 284.
    expectNear(child->getWorldCenter(), Vec2(400, 284));
    expectNear(child->convertToNodeSpace(Vec2(400, 284)), Vec2(50, 25));

    EXPECT_TRUE(child->hitTest(Vec2(400, 284)));
    // Half the child's width is 50 * 0.5 = 25 in the world, so 24.9 from the centre is inside and
    // 25.5 is outside.
    EXPECT_TRUE(child->hitTest(Vec2(400 + 24.9f, 284)));
    EXPECT_FALSE(child->hitTest(Vec2(400 + 25.5f, 284))) << "half of 50 points wide after the parent's scale";
}

TEST_F(NodeTransformTest, BoundingBoxInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(200, 100));
    node->setScale(2, 0.5f);
    Rect box = node->getBoundingBox();
    // Scaled, the node is 200 wide and 20 high around (200, 100), which gives x 100 to 300 and y
    // 90 to 110.
    EXPECT_NEAR(box.getMinX(), 100, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 300, 1e-3);
    EXPECT_NEAR(box.getMinY(), 90, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 110, 1e-3);

    // The single-argument form resets both axes, so the turned box below shows the rotation alone.
    node->setScale(1);
    node->setRotation(90); // clockwise: the wide box stands up
    box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    // The right end turns to the bottom.
    expectNear(node->convertToWorldSpace(Vec2(100, 20)), Vec2(200, 50));
}

TEST_F(NodeTransformTest, LookProperties) {
    Node* node = Node::create();
    node->setOpacity(128);
    node->setColor(engine::Color3B(10, 20, 30));
    // Setting one coordinate must keep the other, as the combined position (5, 6) shows.
    node->setPositionX(5);
    node->setPositionY(6);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));

    Node* child = Node::create();
    node->addChild(child);
    node->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTransformTest, ZeroScaleHitsNothing) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    node->setScale(0);
    // The point is the node's own position, where a box of no size would lie; it still counts as a
    // miss.
    EXPECT_FALSE(node->hitTest(Vec2(0, 0)));
}

} // namespace
