/*
 * Turns dispatcher touches into widget callbacks, and deep-copies widget trees. Each touch phase
 * runs in a fixed order: the widget's own onTouchPhase(), then the enclosing widgets, then its
 * callables. An enclosing widget can therefore call cancelTouchForParent() in time to silence the
 * move or end still being handled. takenOver_ carries that decision until the touch finishes, and
 * highlighted_ remembers whether the finger is on the widget.
 */
#include "engine/Widget.h"

#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NodeStyle.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine {

Widget::~Widget() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice would register a second listener and lose the pointer to
    // the first.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (listener_) {
            dispatcher->removeEventListener(listener_);
            listener_->release();
            listener_ = nullptr;
        }
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    // This reference belongs to the widget and is given back on disabling or in the destructor.
    // The lambdas below hold a bare this, so the listener must leave the dispatcher before the
    // widget is gone.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) {
        listener_->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Overwrites any brightness set earlier, so a widget meant to be enabled but dark needs
    // setBright(false) afterwards.
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        onPressStateChanged();
    }
}

// Looks at ancestors only; the caller checks the widget's own flag. Plain nodes in between are
// passed over.
bool Widget::ancestorsEnabled() const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::hitsAt(const Vec2& worldPoint) const {
    if (!hitTest(worldPoint)) {
        return false;
    }
    for (const Node* node = getParent(); node; node = node->getParent()) {
        Rect clip;
        // Each clip rectangle is in its own node's space, so the point is converted anew for every
        // ancestor. A row scrolled out of its list's clip is thus not hit, even where its bounds
        // contain the point.
        if (node->getClipRect(clip) && !clip.containsPoint(node->convertToNodeSpace(worldPoint))) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::fire(TouchEventType type) {
    // The callables may remove or destroy the widget.
    retain();
    if (touchCallback_) {
        // Running a copy keeps the callable alive if it sets a new listener on this widget. The
        // click callable is looked up only afterwards, so a change made by the touch callable
        // already counts.
        auto callable = touchCallback_;
        callable(this, type);
    }
    if (type == TouchEventType::ENDED && clickCallback_) {
        auto callable = clickCallback_;
        callable(this);
    }
    release();
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagate_) {
        return;
    }
    if (Widget* parent = getParentWidget()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

// The sender stays the widget that was touched, however far up the call goes, so an override knows
// whom to cancel. The climb ends at a widget with propagation off.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = propagate_ ? getParentWidget() : nullptr) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::cancelTouchForParent() {
    if (takenOver_) {
        return;
    }
    // Set before firing, so a callable that leads back here can't cause a second canceled.
    takenOver_ = true;
    setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isVisibleInTree() || !ancestorsEnabled() || !hitsAt(touch->getLocation())) {
        return false;
    }
    takenOver_ = false;
    touchBegan_ = touch->getLocation();
    setHighlighted(true);
    // Held across all three steps, since a callable may remove the widget while its members are
    // still needed.
    retain();
    onTouchPhase(TouchEventType::BEGAN, touch);
    propagate(TouchEventType::BEGAN, touch);
    fire(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMoved_ = touch->getLocation();
    retain();
    onTouchPhase(TouchEventType::MOVED, touch);
    propagate(TouchEventType::MOVED, touch);
    // Checked after propagate(), which may just have handed the touch over. The own phase and the
    // enclosing widgets still get every move after that; only the highlight and the callables
    // stop.
    if (!takenOver_) {
        setHighlighted(hitsAt(touch->getLocation()));
        fire(TouchEventType::MOVED);
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    retain();
    onTouchPhase(TouchEventType::ENDED, touch);
    propagate(TouchEventType::ENDED, touch);
    if (!takenOver_) {
        // Read before the highlight is cleared. It reflects the last began or moved, not the
        // release point, and decides between ended, which also clicks, and canceled.
        const bool onWidget = highlighted_;
        setHighlighted(false);
        fire(onWidget ? TouchEventType::ENDED : TouchEventType::CANCELED);
    }
    takenOver_ = false;
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    onTouchPhase(TouchEventType::CANCELED, touch);
    propagate(TouchEventType::CANCELED, touch);
    if (!takenOver_) {
        setHighlighted(false);
        fire(TouchEventType::CANCELED);
    }
    takenOver_ = false;
    release();
}

// --- pictures

std::shared_ptr<SpriteFrame> Widget::loadPicture(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return nullptr;
    }
    if (type == TextureResType::PLIST) {
        if (auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            return frame;
        }
        Log::print(LogPriority::Warn, "Widget", "no sprite frame named \"%s\"", name.c_str());
        // The placeholder keeps the missing name, and the caller gets a frame it can draw instead
        // of null.
        return SpriteFrame::createWithTexture(Texture2D::createPlaceholder(name));
    }
    return SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(name));
}

void Widget::drawPicture(Canvas& canvas, const SpriteFrame& frame, float opacity, float shade) const {
    const Size& size = getContentSize();
    Canvas::Color tint = NodeStyle::tint(getColor(), 1.0f);
    // Shade scales only the colour channels: 0.5 halves the brightness and leaves the opacity
    // alone.
    tint.r *= shade;
    tint.g *= shade;
    tint.b *= shade;
    if (frame.getTexture()->isPlaceholder()) {
        // strokeRect() has no opacity argument, so the opacity travels in the tint's alpha.
        tint.a = opacity;
        canvas.strokeRect(0, 0, size.width, size.height, tint, 2);
        return;
    }
    canvas.drawImage(frame.getImage(), size.width, size.height, opacity, tint);
}

// --- clones

Widget* Widget::createCloneInstance() const {
    // A subclass that doesn't override this is cloned as a plain Widget.
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

// Press state and touch positions aren't copied, so the clone starts untouched. Copied callables
// receive the clone as sender, but pointers they captured still lead to the original's objects.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    NodeStyle::copy(*this, *copy);
    copy->setSwallowTouches(swallow_);
    copy->setTouchEnabled(touchEnabled_);
    // Set directly, because setEnabled() would tie brightness to the enabled flag and call
    // onPressStateChanged().
    copy->enabled_ = enabled_;
    copy->bright_ = bright_;
    copy->propagate_ = propagate_;
    copy->touchCallback_ = touchCallback_;
    copy->clickCallback_ = clickCallback_;
    copy->copySpecialProperties(this);
    for (Node* child : getChildren()) {
        if (isProtectedChild(child)) {
            continue;
        }
        if (Node* cloned = cloneNode(child)) {
            copy->addChild(cloned, child->getLocalZOrder());
        }
    }
    // Sizes that follow the children (list views) settle once the children are there.
    copy->setContentSize(getContentSize());
    return copy;
}

Node* Widget::cloneNode(const Node* node) {
    if (!node) {
        return nullptr;
    }
    if (auto* widget = dynamic_cast<const Widget*>(node)) {
        // Returns at once because clone() has handled the children, leaving out protected ones.
        // The loop below serves the other node kinds.
        return widget->clone();
    }
    Node* copy = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        copy = sprite->clone();
    } else if (auto* label = dynamic_cast<const Label*>(node)) {
        copy = label->clone();
    } else {
        copy = Node::create();
        NodeStyle::copy(*node, *copy);
    }
    if (!copy) {
        return nullptr;
    }
    for (Node* child : node->getChildren()) {
        if (Node* cloned = cloneNode(child)) {
            copy->addChild(cloned, child->getLocalZOrder());
        }
    }
    return copy;
}

Widget* Widget::createTouchableWrapper(Node* content, TouchCallback callback) {
    Widget* wrapper = content ? Widget::create() : nullptr;
    if (!wrapper) {
        return nullptr;
    }
    // The size is taken once; content resized later doesn't resize the wrapper.
    wrapper->setContentSize(content->getContentSize());
    wrapper->setTouchEnabled(true);
    wrapper->addTouchEventListener(std::move(callback));
    wrapper->addChild(content);
    return wrapper;
}

} // namespace engine
