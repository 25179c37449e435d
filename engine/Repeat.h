#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action `times` times in a row; a zero-duration action runs all its times in one step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Repeat* clone() const override { return create(inner_->clone(), times_); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Repeat() = default;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    unsigned int done_ = 0;
};

} // namespace engine
