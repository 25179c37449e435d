#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the Director runs; as large as the window in design points.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
