#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step already counts its dt, so a 0.5 s action started
// before a frame ends on the 15th frame of 1/30 s; a zero-duration one ends on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0;
    bool started_ = false;
};

} // namespace engine
