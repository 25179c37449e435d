#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return eventName_; }

private:
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Type::Custom) {}

    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

} // namespace engine
