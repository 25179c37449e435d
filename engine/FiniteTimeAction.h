#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    FiniteTimeAction() = default;
    float duration_ = 0;
};

} // namespace engine
