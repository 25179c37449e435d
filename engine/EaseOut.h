#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Ends slow: progress to the power of 1 / rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override { return create(inner_->clone(), rate_); }

protected:
    EaseOut() = default;
    float ease(float progress) const override;

private:
    float rate_ = 2.0f;
};

} // namespace engine
