#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen's tree. It spans the whole window: its content size is the Director's window
// size in design points, anchored at the bottom left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace engine
