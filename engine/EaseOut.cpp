/*
 * Wraps an interval action and bends its progress by a root.
 */
#include "engine/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* eased = new (std::nothrow) EaseOut();
    if (!eased || !eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->rate_ = rate;
    eased->autorelease();
    return eased;
}

float EaseOut::ease(float t) const {
    // Rate 0 cannot be inverted, so t passes through unchanged.
    return rate_ != 0 ? std::pow(t, 1.0f / rate_) : t;
}

} // namespace engine
