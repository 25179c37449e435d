#include "engine/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* ease = new (std::nothrow) EaseIn();
    if (ease && ease->initWithAction(action)) {
        ease->rate_ = rate;
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

} // namespace engine
