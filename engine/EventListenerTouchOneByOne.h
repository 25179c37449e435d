#pragma once

#include "engine/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Hears single touches. A listener takes a touch by answering true on began; only then does it hear that
// touch's moves and its end or cancel. A swallowing listener that takes a touch hides it from the
// listeners after it.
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
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

} // namespace engine
