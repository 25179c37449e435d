/*
 * Feeds made-up touches straight into the Director's event dispatcher, each under its own id.
 * Constructing an object sends began, moveTo sends moved, and release or cancel sends the closing
 * event. The down_ flag gates everything after began, so a touch is closed at most once and later
 * calls do nothing.
 */
#include "support/HeldTouch.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace {
int nextTouchId = 1;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Rect worldBounds(const engine::Node* node) {
    return node->getNodeToWorldTransform().applyToRect(
        engine::Rect(0.0f, 0.0f, node->getContentSize().width, node->getContentSize().height));
}

} // namespace

// Began is sent by the delegated constructor, before startBounds_ grows from a point to the node's
// box. A null node keeps the point.
HeldTouch::HeldTouch(const engine::Node* node) : HeldTouch(node ? node->getWorldCenter() : engine::Vec2()) {
    if (node) {
        startBounds_ = worldBounds(node);
    }
}

HeldTouch::HeldTouch(const engine::Vec2& location) : id_(nextTouchId++), down_(true), location_(location) {
    startBounds_ = engine::Rect(location.x, location.y, 0.0f, 0.0f);
    dispatcher()->handleTouchBegan(id_, location_);
}

HeldTouch::HeldTouch(HeldTouch&& other) noexcept
    : id_(other.id_), down_(other.down_), location_(other.location_), startBounds_(other.startBounds_) {
    // The moved-from object must not cancel a touch that now belongs to this one.
    other.down_ = false;
}

HeldTouch::~HeldTouch() {
    if (down_) {
        cancel();
    }
}

HeldTouch& HeldTouch::moveTo(const engine::Vec2& location) {
    if (down_) {
        location_ = location;
        dispatcher()->handleTouchMoved(id_, location_);
    }
    return *this;
}

void HeldTouch::release() {
    if (down_) {
        // Cleared before the dispatch, so a listener that reaches this object finds the touch
        // already up.
        down_ = false;
        dispatcher()->handleTouchEnded(id_, location_);
    }
}

void HeldTouch::releaseOutside() {
    // A node box starting at (100, 200) gives (90, 190). The box is the one measured at began,
    // even if the node has moved since.
    moveTo(startBounds_.origin - engine::Vec2(10.0f, 10.0f));
    release();
}

void HeldTouch::cancel() {
    if (down_) {
        down_ = false;
        dispatcher()->handleTouchCancelled(id_);
    }
}
