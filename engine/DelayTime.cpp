/*
 * Creates the wait as an autoreleased action with nothing but a duration.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new (std::nothrow) DelayTime();
    if (action) {
        action->initWithDuration(duration);
        action->autorelease();
    }
    return action;
}

} // namespace engine
