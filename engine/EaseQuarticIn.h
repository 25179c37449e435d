#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slowly: t to the fourth power.
class EaseQuarticIn : public ActionEase {
public:
    static EaseQuarticIn* create(ActionInterval* action);
    float ease(float t) const override;

private:
    EaseQuarticIn() = default;
};

} // namespace engine
