#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that does all its work in one update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace engine
