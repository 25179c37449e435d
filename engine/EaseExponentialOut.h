#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Fast start, exponential slow-down: 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override { return create(inner_->clone()); }

protected:
    EaseExponentialOut() = default;
    float ease(float progress) const override;
};

} // namespace engine
