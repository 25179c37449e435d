#include "engine/Blink.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int times) {
    Blink* action = new (std::nothrow) Blink();
    if (!action) {
        return nullptr;
    }
    action->initWithDuration(duration);
    action->times_ = times < 1 ? 1 : times;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float progress) {
    if (progress >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / static_cast<float>(times_);
    float within = std::fmod(progress, slice);
    target_->setVisible(within >= slice / 2.0f);
}

} // namespace engine
