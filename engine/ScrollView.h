#pragma once

#include "engine/Layout.h"
#include "engine/ScrollState.h"

#include <functional>

namespace engine {

// A clipping view over an inner container that holds its children. The inner container is at least as
// large as the view; its position is its bottom-left corner in the view, so (0, 0) shows the bottom of
// the content and (0, view height - inner height) its top (ScrollState keeps these rules).
//
// A touch that moves past the drag threshold along a scrolling axis drags the container; when it began
// on a touch-enabled row, the row hears canceled and the view keeps the touch. A tap still reaches the
// row. With touch off the view neither scrolls nor takes touches from its rows.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING_BEGAN, SCROLLING, SCROLLING_ENDED, SCROLL_TO_TOP, SCROLL_TO_BOTTOM };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(ScrollView)
    ~ScrollView() override;
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const { return Size(state_.innerWidth(), state_.innerHeight()); }
    // Taken as given: remembered positions come back exactly.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const { return Vec2(state_.innerX(), state_.innerY()); }
    const ScrollState& getScrollState() const { return state_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // No animation in this build: the container lands at once.
    void scrollToTop(float, bool) { jumpToTop(); }
    void scrollToBottom(float, bool) { jumpToBottom(); }

    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void addEventListener(ccScrollViewCallback callback) { scrollCallback_ = std::move(callback); }
    bool isDragging() const { return dragging_; }

    void setContentSize(const Size& size) override;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    const char* getTypeName() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    bool isProtectedChild(const Node* child) const override { return child == inner_; }
    // A clone of one of the model's inner children; lists and pages take it as an item or a page.
    virtual void adoptClone(Node* clone, const Node* original, const ScrollView* model);

    void onTouchPhase(TouchEventType type, Touch* touch) override;
    // When a drag ends (pages snap here).
    virtual void onDragEnded(const Vec2& startLocation, const Vec2& endLocation);
    void handleDrag(TouchEventType type, Widget* sender, Touch* touch);
    void syncInner();
    void fireScroll(EventType type);

    ScrollState state_;

private:
    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool scrollBar_ = true;
    bool bounce_ = false;
    bool inertia_ = true;
    bool dragging_ = false;
    const Touch* tracked_ = nullptr;
    Vec2 dragStart_;
    Vec2 lastLocation_;
    ccScrollViewCallback scrollCallback_;
};

} // namespace engine
