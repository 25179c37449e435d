/*
 * Sums step times and turns them into the 0 to 1 progress passed to update.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-5;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // The isDone branch also keeps a zero duration out of the division.
    double t = isDone() ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const {
    // The tolerance absorbs rounding: 0.499995 s of 0.5 s counts as done.
    return started_ && elapsed_ + kEpsilon >= duration_;
}

} // namespace engine
