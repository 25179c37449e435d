#pragma once

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// Base of the touchable widgets. A touch-enabled widget hears touches that begin on it (and inside every
// clipping ancestor) while it and its ancestors are enabled and visible; it swallows them unless told
// otherwise. The touch callable hears began 0, moved 1, ended 2 (released on the widget) and canceled 3
// (released off it, or taken over); the click callable runs after an ended.
//
// Touches also go up to the enclosing widgets, so a scroll view can take a drag over one of its rows:
// the row then hears canceled and nothing more of that touch.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // Pictures by file name, or by sprite-frame name.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget)
    // A touch-enabled widget of the content's size holding it: the usual row of a list whose content
    // isn't a widget itself. Null when content is null.
    static Widget* createTouchableWrapper(Node* content, TouchCallback callback);
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touch; enabling or disabling also makes it bright or dark.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed: between a touch's began and its end while the finger stays on the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Whether a stage point lies on the widget and inside every clipping ancestor.
    bool hitsAt(const Vec2& worldPoint) const;

    // A touch of a widget below this one: the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // An enclosing widget takes over the touch this widget follows: canceled now, nothing more after.
    void cancelTouchForParent();

    // A copy of the widget with its properties, callables and children, each child cloned deeply.
    Widget* clone() const;
    // Clones any node: widgets, sprites and labels as themselves, other nodes as plain nodes.
    static Node* cloneNode(const Node* node);

    const char* getTypeName() const override { return "Widget"; }

protected:
    Widget() = default;

    virtual Widget* createCloneInstance() const;
    // The widget type's own properties; overrides call the base first.
    virtual void copySpecialProperties(const Widget* model);
    // Children the widget makes itself (a button's title), which clone() doesn't copy again.
    virtual bool isProtectedChild(const Node*) const { return false; }
    // The look follows bright, enabled and highlighted.
    virtual void onPressStateChanged() {}
    // The widget's own touches, before its callables hear them.
    virtual void onTouchPhase(TouchEventType, Touch*) {}

    // A picture file through the texture cache (the placeholder when it can't be read), or a named sprite
    // frame (the placeholder, logged, when the frame cache doesn't know it). Null for an empty name.
    static std::shared_ptr<SpriteFrame> loadPicture(const std::string& name, TextureResType type);
    // Draws a picture stretched over the widget's size, tinted, or its bounds for a placeholder.
    void drawPicture(Canvas& canvas, const SpriteFrame& frame, float opacity, float shade = 1.0f) const;

    void fire(TouchEventType type);
    Widget* getParentWidget() const;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void propagate(TouchEventType type, Touch* touch);
    bool ancestorsEnabled() const;

    EventListenerTouchOneByOne* listener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool propagate_ = true;
    bool takenOver_ = false;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
};

} // namespace engine
