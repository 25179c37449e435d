/*
 * Moves a node in a single step: update ignores its time argument and writes the stored position
 * to the target, if any.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new (std::nothrow) Place();
    if (action) {
        action->position_ = position;
        action->autorelease();
    }
    return action;
}

void Place::update(float) {
    if (target_) {
        target_->setPosition(position_);
    }
}

} // namespace engine
