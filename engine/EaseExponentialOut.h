#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Fast start, exponential settle: 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;

private:
    EaseExponentialOut() = default;
};

} // namespace engine
