#include "engine/RotateTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    RotateTo* action = new (std::nothrow) RotateTo();
    if (!action) {
        return nullptr;
    }
    action->initWithDuration(duration);
    action->end_ = angle;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_, 360.0f) - start_;
    if (delta_ > 180.0f) {
        delta_ -= 360.0f;
    } else if (delta_ < -180.0f) {
        delta_ += 360.0f;
    }
}

void RotateTo::update(float progress) {
    target_->setRotation(start_ + delta_ * progress);
}

} // namespace engine
