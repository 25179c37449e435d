#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an inner action over the same duration with its progress reshaped by `ease`.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);

private:
    ActionInterval* inner_ = nullptr;
};

} // namespace engine
