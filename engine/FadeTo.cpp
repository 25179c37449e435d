#include "engine/FadeTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new (std::nothrow) FadeTo();
    if (!action) {
        return nullptr;
    }
    action->initWithOpacity(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    float value = from_ + (static_cast<float>(to_) - from_) * progress;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

} // namespace engine
