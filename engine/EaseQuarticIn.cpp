/*
 * Wraps an interval action and holds back its early progress.
 */
#include "engine/EaseQuarticIn.h"

#include <cmath>

namespace engine {

EaseQuarticIn* EaseQuarticIn::create(ActionInterval* action) {
    auto* eased = new (std::nothrow) EaseQuarticIn();
    if (!eased || !eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseQuarticIn::ease(float t) const {
    // t = 0.5 gives 0.0625, while 0 and 1 stay fixed.
    return t * t * t * t;
}

} // namespace engine
