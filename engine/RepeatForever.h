#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Restarts an action each time it ends, carrying the time past its end into the next round. A
// zero-duration action runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override { return create(inner_->clone()); }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    RepeatForever() = default;

private:
    ActionInterval* inner_ = nullptr;
};

} // namespace engine
