#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }

protected:
    FadeIn() = default;
};

} // namespace engine
