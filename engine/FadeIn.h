#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to fully opaque from its opacity when the action starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    FadeIn() = default;
};

} // namespace engine
