#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Ends slowly: t to the power of 1 / rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    EaseOut() = default;
    float rate_ = 2;
};

} // namespace engine
