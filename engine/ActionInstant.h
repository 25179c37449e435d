#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that does its work on its first step and is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace engine
