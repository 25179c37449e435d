#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action again and again until the node's actions are stopped. Time left over when a pass ends
// goes into the next pass, so a looping cycle does not drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    RepeatForever() = default;
    ActionInterval* inner_ = nullptr;
};

} // namespace engine
