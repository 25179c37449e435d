#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress reshaped by ease(); subclasses give the curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    ActionInterval* getInnerAction() const { return inner_; }

    ActionEase* clone() const override = 0;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    virtual float ease(float progress) const = 0;

    ActionInterval* inner_ = nullptr;
};

} // namespace engine
