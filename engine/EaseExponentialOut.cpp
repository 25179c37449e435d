/*
 * Wraps an interval action and reshapes its progress exponentially.
 */
#include "engine/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* eased = new (std::nothrow) EaseExponentialOut();
    if (!eased || !eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseExponentialOut::ease(float t) const {
    // At t = 1 the formula gives only about 0.999, so the end is pinned to 1.
    return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

} // namespace engine
