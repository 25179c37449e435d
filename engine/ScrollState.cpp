/*
 * Computes where a scrolled container sits relative to its view, as plain numbers. Size changes
 * re-anchor the top edge and clamp, drags move within the range, and an explicit position is
 * stored unchecked.
 */
#include "engine/ScrollState.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollState::setViewSize(float width, float height) {
    viewW_ = std::max(width, 0.0f);
    viewH_ = std::max(height, 0.0f);
    setInnerSize(innerW_, innerH_);
}

void ScrollState::setInnerSize(float width, float height) {
    // With view height 100, inner height 300 and y -200, top is 100; growing the inner height to
    // 500 gives y -400, so the top stays at 100.
    const float top = y_ + innerH_;
    innerW_ = std::max(width, viewW_);
    innerH_ = std::max(height, viewH_);
    y_ = top - innerH_;
    clamp();
}

void ScrollState::setInnerPosition(float x, float y) {
    x_ = x;
    y_ = y;
}

void ScrollState::clamp() {
    x_ = std::clamp(x_, minX(), 0.0f);
    y_ = std::clamp(y_, minY(), 0.0f);
}

void ScrollState::dragBy(float dx, float dy) {
    if (direction_ != Direction::Vertical) {
        // The bounds stretch to the current position, so a container placed out of range doesn't
        // jump when dragged.
        x_ = std::clamp(x_ + dx, std::min(minX(), x_), std::max(0.0f, x_));
    }
    if (direction_ != Direction::Horizontal) {
        y_ = std::clamp(y_ + dy, std::min(minY(), y_), std::max(0.0f, y_));
    }
}

bool ScrollState::isDrag(float dx, float dy) const {
    switch (direction_) {
    case Direction::Vertical:
        return std::fabs(dy) > kDragThreshold;
    case Direction::Horizontal:
        return std::fabs(dx) > kDragThreshold;
    case Direction::Both:
        break;
    }
    return std::hypot(dx, dy) > kDragThreshold;
}

} // namespace engine
