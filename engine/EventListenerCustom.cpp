#include "engine/EventListenerCustom.h"

#include "engine/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    if (eventName.empty() || !callback) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    auto* listener = new (std::nothrow) EventListenerCustom();
    if (!listener) {
        return nullptr;
    }
    listener->eventName_ = eventName;
    listener->callback_ = callback;
    listener->autorelease();
    return listener;
}

} // namespace engine
