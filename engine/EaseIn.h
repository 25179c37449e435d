#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slowly: t to the power of rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    EaseIn() = default;
    float rate_ = 2;
};

} // namespace engine
