#include "engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new (std::nothrow) Touch();
    if (!touch) {
        return nullptr;
    }
    touch->id_ = id;
    touch->start_ = location;
    touch->previous_ = location;
    touch->location_ = location;
    touch->autorelease();
    return touch;
}

} // namespace engine
