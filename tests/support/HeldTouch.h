#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {
class Node;
}

// A finger held on the screen: began when made, then moved, released or cancelled by the test. A touch
// still down when the object goes is cancelled. Locations are design points (world space).
class HeldTouch {
public:
    // Begins at the centre of the node.
    explicit HeldTouch(const engine::Node* node);
    explicit HeldTouch(const engine::Vec2& location);
    ~HeldTouch();
    HeldTouch(const HeldTouch&) = delete;
    HeldTouch& operator=(const HeldTouch&) = delete;
    HeldTouch(HeldTouch&& other) noexcept;

    int id() const { return id_; }
    bool isDown() const { return down_; }
    const engine::Vec2& location() const { return location_; }

    HeldTouch& moveTo(const engine::Vec2& location);
    HeldTouch& moveBy(const engine::Vec2& offset) { return moveTo(location_ + offset); }
    // Ended where the finger is.
    void release();
    // Moved to just outside the node it began on (below its bottom left corner), then ended there.
    void releaseOutside();
    void cancel();

private:
    int id_ = 0;
    bool down_ = false;
    engine::Vec2 location_;
    engine::Rect startBounds_;
};
