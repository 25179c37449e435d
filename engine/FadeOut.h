#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to fully transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }

protected:
    FadeOut() = default;
};

} // namespace engine
