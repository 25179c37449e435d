#pragma once

#include "engine/Event.h"

namespace engine {

class Touch;

// A touch began, moved, ended (released) or was cancelled (taken over or interrupted).
class EventTouch : public Event {
public:
    enum Code { Began, Moved, Ended, Cancelled };

    EventTouch(Code code, Touch* touch) : Event(Type::Touch), code_(code), touch_(touch) {}
    Code getEventCode() const { return code_; }
    Touch* getTouch() const { return touch_; }

private:
    Code code_;
    Touch* touch_;
};

} // namespace engine
