/*
 * Turns the target linearly from its angle at the start by an offset of at most 180 degrees either
 * way.
 */
#include "engine/RotateTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new (std::nothrow) RotateTo();
    if (action) {
        action->initWithDuration(duration);
        action->end_ = angle;
        action->autorelease();
    }
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod leaves the offset between -360 and 360, so one correction is enough. From 350 to 10 it
    // is -340, which becomes 20, and the node ends at 370.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) {
        delta_ -= 360;
    } else if (delta_ < -180) {
        delta_ += 360;
    }
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
    }
}

} // namespace engine
