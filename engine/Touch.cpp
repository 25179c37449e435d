/*
 * Creates autoreleased touches whose start, previous and current locations begin equal, so the
 * delta is zero until the first move shifts them.
 */
#include "engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new (std::nothrow) Touch();
    if (touch) {
        touch->id_ = id;
        touch->start_ = touch->previous_ = touch->location_ = location;
        touch->autorelease();
    }
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

} // namespace engine
