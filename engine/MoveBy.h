#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the node by an offset from where it is when the action starts. A position set on the node
// meanwhile (by the game or another action) shifts the rest of the way instead of being undone.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy() = default;
    Vec2 start_;
    Vec2 previous_;
    Vec2 delta_;
};

} // namespace engine
