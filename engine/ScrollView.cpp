/*
 * Puts an inner container inside a clipping layout and turns touches into movement of that
 * container. Child calls are forwarded to the container, while sizes and positions go into state_
 * first and are then copied to the node by syncInner(). Touches arrive either on the view itself
 * or through its rows, and both routes meet in handleDrag(), which follows one touch from begin to
 * end. init() has to succeed before children or inner sizes are used, since it creates the
 * container.
 */
#include "engine/ScrollView.h"

#include "engine/Touch.h"

namespace engine {

ScrollView::~ScrollView() {
    if (inner_) {
        inner_->release();
    }
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    if (!inner_) {
        return false;
    }
    // This extra reference, given back in the destructor, keeps inner_ valid independently of the
    // child list.
    inner_->retain();
    // The base class version is named explicitly because the override would try to add the
    // container to itself.
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    state_.setDirection(direction == Direction::HORIZONTAL ? ScrollState::Direction::Horizontal
                        : direction == Direction::BOTH     ? ScrollState::Direction::Both
                                                           : ScrollState::Direction::Vertical);
}

void ScrollView::syncInner() {
    inner_->setContentSize(Size(state_.innerWidth(), state_.innerHeight()));
    inner_->setPosition(state_.innerX(), state_.innerY());
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // A size set before init() has made the container reaches only the base class.
    if (inner_) {
        state_.setViewSize(size.width, size.height);
        syncInner();
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    state_.setInnerSize(size.width, size.height);
    syncInner();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    state_.setInnerPosition(position.x, position.y);
    syncInner();
}

void ScrollView::jumpToTop() {
    state_.jumpToTop();
    syncInner();
}

void ScrollView::jumpToBottom() {
    state_.jumpToBottom();
    syncInner();
}

void ScrollView::jumpToLeft() {
    state_.jumpToLeft();
    syncInner();
}

void ScrollView::jumpToRight() {
    state_.jumpToRight();
    syncInner();
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the container are removed there; anything else is left to the base
    // class.
    if (child && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

void ScrollView::fireScroll(EventType type) {
    if (scrollCallback_) {
        // Calling a copy lets the listener replace itself through addEventListener() without
        // destroying the function that is still running.
        auto callable = scrollCallback_;
        callable(this, type);
    }
}

void ScrollView::onTouchPhase(TouchEventType type, Touch* touch) {
    handleDrag(type, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (isTouchEnabled() && isEnabled()) {
        handleDrag(type, sender, touch);
    }
}

void ScrollView::handleDrag(TouchEventType type, Widget* sender, Touch* touch) {
    if (direction_ == Direction::NONE) {
        return;
    }
    const Vec2 location = touch->getLocation();
    switch (type) {
    case TouchEventType::BEGAN:
        // A row that doesn't swallow lets the view hear the same touch twice.
        if (tracked_ == touch) {
            return;
        }
        tracked_ = touch;
        dragging_ = false;
        dragStart_ = location;
        lastLocation_ = location;
        return;
    case TouchEventType::MOVED: {
        // Only the touch recorded at BEGAN can move the view; other touches are ignored until it
        // ends or is canceled.
        if (tracked_ != touch || location == lastLocation_) {
            return;
        }
        if (!dragging_) {
            const Vec2 moved = location - dragStart_;
            if (!state_.isDrag(moved.x, moved.y)) {
                return;
            }
            dragging_ = true;
            // The sender is a row when the touch came through interceptTouchEvent(). Canceling it
            // stops the row from treating the drag as a tap.
            if (sender != this) {
                sender->cancelTouchForParent();
            }
            fireScroll(EventType::SCROLLING_BEGAN);
        }
        // lastLocation_ isn't updated below the threshold, so the first drag step covers the whole
        // distance. A touch going from y 100 to 106 and then 112 moves nothing at first, then
        // moves the container by 12.
        const Vec2 delta = location - lastLocation_;
        lastLocation_ = location;
        const float beforeY = state_.innerY();
        state_.dragBy(delta.x, delta.y);
        syncInner();
        fireScroll(EventType::SCROLLING);
        // The end events need a change of y in this very move, so pushing on against an end
        // doesn't repeat them.
        if (state_.innerY() != beforeY && state_.innerY() == state_.minY()) {
            fireScroll(EventType::SCROLL_TO_TOP);
        } else if (state_.innerY() != beforeY && state_.innerY() == 0) {
            fireScroll(EventType::SCROLL_TO_BOTTOM);
        }
        return;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (tracked_ != touch) {
            return;
        }
        // The tracking state is cleared before the hook and the listener run, so both already see
        // isDragging() as false.
        tracked_ = nullptr;
        if (dragging_) {
            dragging_ = false;
            onDragEnded(dragStart_, location);
            fireScroll(EventType::SCROLLING_ENDED);
        }
        return;
    }
}

void ScrollView::onDragEnded(const Vec2&, const Vec2&) {}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) {
        return;
    }
    setDirection(view->direction_);
    scrollBar_ = view->scrollBar_;
    bounce_ = view->bounce_;
    inertia_ = view->inertia_;
    scrollCallback_ = view->scrollCallback_;
    // The order matters: the inner size is raised to at least the view size, so the view size goes
    // first. The position goes last because setting either size clamps it, while setting the
    // position keeps it exactly.
    setContentSize(view->getContentSize());
    setInnerContainerSize(view->getInnerContainerSize());
    for (Node* child : view->inner_->getChildren()) {
        if (Node* cloned = cloneNode(child)) {
            adoptClone(cloned, child, view);
        }
    }
    setInnerContainerPosition(view->getInnerContainerPosition());
}

// Subclasses can override this to take the clone differently; here it keeps the original's z-order
// inside the container.
void ScrollView::adoptClone(Node* clone, const Node* original, const ScrollView*) {
    inner_->addChild(clone, original->getLocalZOrder());
}

} // namespace engine
