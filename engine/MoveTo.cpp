/*
 * Places a node on the line between its position at the start and a fixed end; a position set
 * meanwhile is overwritten by the next update.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new (std::nothrow) MoveTo();
    if (action) {
        action->initWithDuration(duration);
        action->end_ = position;
        action->autorelease();
    }
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(start_ + (end_ - start_) * t);
    }
}

} // namespace engine
