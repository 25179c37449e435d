#pragma once

#include "engine/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs its actions one after another. Zero-duration actions run as their turn comes, so a chain of them
// completes within one step, and what follows a zero-duration move still runs.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): trailing nulls end the list, as callers write it; a null before
    // a real action means a create failed, and the sequence is not made.
    template <class... Actions> static Sequence* create(Actions... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Sequence() = default;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
