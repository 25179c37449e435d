#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Whole frames of 1/30 s land within this of a whole duration; the action ends on that frame.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    stepped_ = true;
    double progress = elapsed_ + kTimeEpsilon >= duration_ ? 1.0 : elapsed_ / duration_;
    update(static_cast<float>(progress));
}

} // namespace engine
