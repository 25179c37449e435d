#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step adds dt and updates with elapsed / duration. A zero
// duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
    bool stepped_ = false;
};

} // namespace engine
