#include "engine/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* ease = new (std::nothrow) EaseOut();
    if (ease && ease->initWithAction(action)) {
        ease->rate_ = rate;
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseOut::ease(float t) const {
    return rate_ > 0.0f ? std::pow(t, 1.0f / rate_) : t;
}

} // namespace engine
