#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the node to a position; the path starts where the node is when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveTo() = default;

private:
    Vec2 end_;
};

} // namespace engine
