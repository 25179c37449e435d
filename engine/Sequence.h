#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefList.h"

#include <vector>

namespace engine {

// Runs actions one after the other. Everything that is due in a step runs in that step, so a
// zero-duration action is followed at once by what comes after it.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr is accepted.
    template <class... A> static Sequence* create(A... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Sequence() = default;
    RefList<FiniteTimeAction> actions_;
    std::vector<double> starts_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
