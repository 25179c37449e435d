#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    Place* action = new (std::nothrow) Place();
    if (!action) {
        return nullptr;
    }
    action->position_ = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    target_->setPosition(position_);
}

} // namespace engine
