/*
 * Moves a node by an offset, folding position changes made between updates into the start point.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new (std::nothrow) MoveBy();
    if (action) {
        action->initWithDuration(duration);
        action->delta_ = delta;
        action->autorelease();
    }
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float t) {
    if (target_) {
        // With a delta of 100, t 0.5 sets 50; if the node is then put at 60, start becomes 10 and
        // t 0.75 gives 85.
        start_ = start_ + (target_->getPosition() - previous_);
        previous_ = start_ + delta_ * t;
        target_->setPosition(previous_);
    }
}

} // namespace engine
