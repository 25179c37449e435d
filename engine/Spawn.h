#pragma once

#include "engine/ActionInterval.h"
#include "engine/RefList.h"

#include <vector>

namespace engine {

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A> static Spawn* create(A... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Spawn() = default;
    RefList<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
