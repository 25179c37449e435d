#pragma once

#include "engine/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Hears each touch on its own. onTouchBegan answers whether the listener takes the touch; only a taken
// touch brings its moved, ended and cancelled calls. A swallowing listener that takes a touch hides it
// from the listeners after it; a non-swallowing one lets them take it too.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallow_ = false;
};

} // namespace engine
