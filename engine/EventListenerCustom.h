/*
 * Ties an event name to a callback on top of the shared listener base; the callback can be
 * replaced later, while the name has no setter.
 */
#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return name_; }
    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string name_;
};

} // namespace engine
