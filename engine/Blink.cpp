/*
 * Blinking is a function of progress: update derives the visibility from t alone, and stop puts
 * back the value saved at the start before the base class's stop runs.
 */
#include "engine/Blink.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* action = new (std::nothrow) Blink();
    if (action) {
        action->initWithDuration(duration);
        action->blinks_ = blinks > 0 ? blinks : 1;
        action->autorelease();
    }
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || t >= 1) {
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks slice is 0.5, so t = 0.3 gives phase 0.3, past 0.25, and the node shows.
    float phase = std::fmod(t, slice);
    target_->setVisible(phase > slice / 2);
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

} // namespace engine
