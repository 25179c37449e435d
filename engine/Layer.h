#pragma once

#include "engine/Node.h"

namespace engine {

// A full-window node: its content size is the window's when it is made, its origin the window's corner.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

} // namespace engine
