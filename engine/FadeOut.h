#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to fully transparent from its opacity when the action starts.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    FadeOut() = default;
};

} // namespace engine
