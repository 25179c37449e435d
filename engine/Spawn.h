#pragma once

#include "engine/ActionInterval.h"

#include <vector>

namespace engine {

// Runs its actions together; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr), with the same null rule as Sequence.
    template <class... Actions> static Spawn* create(Actions... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Spawn() = default;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
