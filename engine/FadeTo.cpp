/*
 * Moves a node's opacity in a straight line from the value read at the start to the one given at
 * creation.
 */
#include "engine/FadeTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new (std::nothrow) FadeTo();
    if (action) {
        action->initWithDuration(duration, opacity);
        action->autorelease();
    }
    return action;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // From 255 to 0 at t = 0.5 the value is 127.5, which lround makes 128.
        target_->setOpacity(static_cast<uint8_t>(std::lround(start_ + (end_ - start_) * t)));
    }
}

} // namespace engine
