#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row; each pass starts the action again from the node's state.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    unsigned int pass_ = 0;
    bool innerStarted_ = false;
};

} // namespace engine
