/*
 * Keeps a tree of nodes, their transforms and their life cycle. Adding ends in insertChild and
 * removing in detachChild, and these two fire the enter and exit hooks when the parent is running.
 * Timers and actions are handed to the Director's scheduler and action manager with the node as
 * their target, paused while it is not running; onEnter resumes them and onExit pauses them. Hooks
 * may change the tree, so the walks over children use a copy of the list.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One counter for all parents. It only grows, so a node added or reordered later sorts after
// siblings of equal z order.
uint64_t nextArrival = 0;
}

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    // Timers and actions refer to this node as their target, so they must go before its memory
    // does.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child may outlive its parent through another reference, and must not keep a pointer to
        // a destroyed node.
        child->parent_ = nullptr;
    }
    if (userObject_) {
        userObject_->release();
    }
}

bool Node::init() {
    return true;
}

// --- tree

void Node::insertChild(Node* child, int localZOrder) {
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextArrival;
    drawOrderDirty_ = true;
    // A child joining a running parent enters at once, with its parent, z order and arrival
    // already set for its hooks. While the parent's own transition is unfinished the second hook
    // is left out here, since the parent's onEnterTransitionDidFinish will reach the child.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child) {
    // Keeps the z order the child already has; a null child is passed on and refused by the
    // overload.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    // A node has one parent at a time: it must be removed from the old one before it can be added
    // here.
    if (!child || child->parent_ || child == this) {
        ENGINE_LOG_FAILURE();
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->parent_ || child == this) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // Set before the insertion, so that the child's onEnter already sees it.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->parent_ || child == this) {
        ENGINE_LOG_FAILURE();
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Hold the child through its exit hooks: they may drop other references to it.
    child->retain();
    // The exit hooks run while parent_ is still set, so the child can still reach its parent and
    // scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers and actions, paused by onExit, and they go on
    // when it is added to a running parent again.
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.eraseObject(child);
    drawOrderDirty_ = true;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        Log::print(LogPriority::Debug, "Node", "removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        Log::print(LogPriority::Debug, "Node", "removeChildByName: no child named \"%s\"", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // detachChild erases from children_, so the loop needs a copy. The parent check skips children
    // that an exit hook of a sibling has already removed.
    RefList<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival number even for an unchanged z order: with A as 1 and B as 2 at equal z,
    // reordering A makes it 3 and draws it after B. The insertion order in children_ stays, so
    // searches by tag or name are not affected.
    child->orderOfArrival_ = ++nextArrival;
    drawOrderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Goes through the parent because its cached draw order has to be marked stale.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Matches steps[index] and those after it below from; the flag of a step tells whether its name
// may lie at any depth. A match whose remaining steps fail is given up and the search goes on, so
// "a/b" finds b under a second child named a when the first has none.
Node* Node::resolvePath(const Node* from, const std::vector<std::pair<bool, std::string>>& steps,
                        size_t index) {
    if (index == steps.size()) {
        return const_cast<Node*>(from);
    }
    const bool deep = steps[index].first;
    const std::string& name = steps[index].second;
    for (Node* child : from->children_) {
        if (child->name_ == name) {
            if (Node* found = resolvePath(child, steps, index + 1)) {
                return found;
            }
        }
        if (deep) {
            // Pre-order: this child's subtree before its next sibling.
            if (Node* found = resolvePath(child, steps, index)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Splits the path at slashes into steps of a depth flag and a name. "a//b" gives the parts a,
// empty and b, and so the steps (false, a) and (true, b). A single leading slash is ignored, as is
// a trailing one, since no name follows to take its flag. A path without names finds nothing.
Node* Node::getChildByPath(const std::string& path) const {
    std::vector<std::pair<bool, std::string>> steps;
    bool deep = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) {
            // An empty part comes from "//": the next name may be anywhere below.
            if (start > 0 ||
                (slash != std::string::npos && slash + 1 < path.size() && path[slash + 1] == '/')) {
                deep = true;
            }
        } else {
            steps.emplace_back(deep, part);
            deep = false;
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    if (steps.empty()) {
        return nullptr;
    }
    return resolvePath(this, steps, 0);
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    // Sorted on demand, so many changes in a row cost one sort. Whatever changes children_, a z
    // order or an arrival number must set the flag. The returned reference is to this cache, which
    // a later call may rebuild, so copy it before changing the tree during a walk.
    if (drawOrderDirty_) {
        drawOrder_ = children_.data();
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                      : a->orderOfArrival_ < b->orderOfArrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) {
        node = node->parent_;
    }
    // The root may be an ordinary node when the tree is not part of a scene; the cast then gives
    // null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) of 200 by 100 is (100, 50).
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

AffineTransform Node::getNodeToParentTransform() const {
    // position * rotation * scale * (-anchor); rotation is clockwise in degrees.
    constexpr float kPi = 3.14159265358979f;
    // Negated because a positive mathematical angle turns counterclockwise where y points up.
    float radians = -rotation_ * kPi / 180.0f;
    float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    // Moves the origin so that the anchor point lands on the position. Unrotated at scale 2, with
    // position (100, 50), size 40 by 20 and anchor (0.5, 0.5), tx is 100 - 2 * 20 = 60 and ty is
    // 50 - 2 * 10 = 30.
    t.tx = position_.x - t.a * anchor.x - t.c * anchor.y;
    t.ty = position_.y - t.b * anchor.x - t.d * anchor.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_) {
        // The order matters: each ancestor's transform is put around what has been gathered below
        // it.
        t = node->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives a default point rather than a crash.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Vec2& worldPoint) const {
    // The point is taken into local space instead of testing the bounding box, so the empty
    // corners around a rotated node do not count as hits.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

Vec2 Node::getWorldCenter() const {
    return convertToWorldSpace(Vec2(contentSize_.width / 2, contentSize_.height / 2));
}

// --- life cycle

void Node::onEnter() {
    // Reset on each entry, or a child added during this transition would be told too early that it
    // has finished.
    transitionFinished_ = false;
    // Running before the children enter, so children they add on the way enter exactly once.
    running_ = true;
    resume();
    RefList<Node> children = children_;
    for (Node* child : children) {
        // A child removed by a sibling's hook is skipped, and so is one that is already running.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk: a child added by a hook is told by insertChild, and as it is not in the
    // copy it is not told twice.
    transitionFinished_ = true;
    RefList<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    RefList<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks does not enter a
    // node that is leaving.
    running_ = false;
    RefList<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Drops what onExit merely pauses; a node cleaned up and added again has to set its timers and
// actions anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefList<Node> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

// --- timers

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // A node not yet running passes true for paused, and the timer waits for the resume in
    // onEnter.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat, delay,
                                                      !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave a single call after the delay.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to this node and does not keep it alive; the destructor's
    // unscheduling is what ends it in time.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_,
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    // This node is not passed on, so unlike the calls by tag this one is not limited to its own
    // actions.
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::setUserObject(Ref* object) {
    // The new object is retained before the old one is released: when both are the same and this
    // is the last reference, the other order would destroy it.
    if (object) {
        object->retain();
    }
    if (userObject_) {
        userObject_->release();
    }
    userObject_ = object;
}

// --- drawing

void Node::draw(Canvas&, float) const {}

bool Node::getClipRect(Rect&) const {
    // No clipping by default; the rectangle is left untouched, so callers must check the result
    // before reading it.
    return false;
}

} // namespace engine
