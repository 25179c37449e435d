/*
 * Sets up a fixed kWidth by kHeight area that screens lay their nodes out in, centred across the
 * visible width, with helpers for its reference points and side margins.
 */
#include "Scene/BaseNode.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <climits>

bool BaseNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    rect = engine::Rect(0, 0, kWidth, kHeight);
    setContentSize(rect.size);
    setAnchorPoint(engine::Vec2(0.5f, 0));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The scale maps kHeight to the visible height, and dividing by it turns the visible width
    // into layout units: at twice kHeight and a width of 1000, x is 1000 / 2 * 0.5 = 250. The
    // fallback of 1 avoids a division by zero.
    const float scale = visible.height > 0 ? visible.height / kHeight : 1.0f;
    setPosition(visible.width / scale * 0.5f, 0);
    return true;
}

engine::Vec2 BaseNode::getPosTopLeft() const {
    return engine::Vec2(rect.getMinX(), rect.getMaxY());
}

engine::Vec2 BaseNode::getPosMid() const {
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

engine::Vec2 BaseNode::getPosBottomMid() const {
    return engine::Vec2(rect.getMidX(), rect.getMinY());
}

void BaseNode::addMask() {
    engine::Sprite* left = engine::Sprite::create(kMarginPicture);
    engine::Sprite* right = engine::Sprite::create(kMarginPicture);
    if (!left || !right) {
        ENGINE_LOG_FAILURE();
        return;
    }
    left->setAnchorPoint(engine::Vec2(0, 0));
    // Each picture sits just outside the area, and INT_MAX keeps it above content that sticks out.
    left->setPosition(-left->getContentSize().width, 0);
    right->setAnchorPoint(engine::Vec2(0, 0));
    right->setPosition(kWidth, 0);
    addChild(left, INT_MAX, kMarginLeftName);
    addChild(right, INT_MAX, kMarginRightName);
}
