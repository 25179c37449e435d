#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new (std::nothrow) DelayTime();
    if (!action) {
        return nullptr;
    }
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

} // namespace engine
