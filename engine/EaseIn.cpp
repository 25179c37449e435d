/*
 * Wraps an interval action and bends its progress by a power.
 */
#include "engine/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* eased = new (std::nothrow) EaseIn();
    if (!eased || !eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->rate_ = rate;
    eased->autorelease();
    return eased;
}

float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return std::pow(t, rate_);
}

} // namespace engine
