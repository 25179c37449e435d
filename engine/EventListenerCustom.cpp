/*
 * Builds listeners for named events: create fills in the name and callback, then hands the object
 * to the autorelease pool; it returns null when allocation fails.
 */
#include "engine/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new (std::nothrow) EventListenerCustom();
    if (listener) {
        listener->name_ = name;
        listener->onEvent = std::move(callback);
        listener->autorelease();
    }
    return listener;
}

} // namespace engine
