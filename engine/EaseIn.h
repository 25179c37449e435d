#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slow: progress to the power of the rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override { return create(inner_->clone(), rate_); }

protected:
    EaseIn() = default;
    float ease(float progress) const override;

private:
    float rate_ = 2.0f;
};

} // namespace engine
