#include "engine/EaseQuarticIn.h"

#include <cmath>

namespace engine {

EaseQuarticIn* EaseQuarticIn::create(ActionInterval* action) {
    EaseQuarticIn* ease = new (std::nothrow) EaseQuarticIn();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

float EaseQuarticIn::ease(float t) const {
    return t * t * t * t;
}

} // namespace engine
