#pragma once

namespace engine {

// The geometry of a scroll view without any node: the view's size, the inner container's size and its
// position, which is the container's bottom-left corner relative to the view's. (0, 0) therefore shows
// the bottom (and left) of the content, and (0, view height - inner height) its top.
class ScrollState {
public:
    enum class Direction { Vertical, Horizontal, Both };

    // A touch has to move this far along a scrolling axis before the view takes it over from a row.
    static constexpr float kDragThreshold = 10.0f;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction direction() const { return direction_; }

    // The inner container is never smaller than the view.
    void setViewSize(float width, float height);
    // Keeps the content's top edge where it was in the view, then keeps the container within its range.
    void setInnerSize(float width, float height);
    // Taken as given: the game restores remembered positions exactly.
    void setInnerPosition(float x, float y);

    float viewWidth() const { return viewW_; }
    float viewHeight() const { return viewH_; }
    float innerWidth() const { return innerW_; }
    float innerHeight() const { return innerH_; }
    float innerX() const { return x_; }
    float innerY() const { return y_; }

    float minY() const { return viewH_ - innerH_; }
    float minX() const { return viewW_ - innerW_; }

    void jumpToTop() { y_ = minY(); }
    void jumpToBottom() { y_ = 0; }
    void jumpToLeft() { x_ = 0; }
    void jumpToRight() { x_ = minX(); }

    // Moves the container with a drag along the scrolling axes, never past its ends.
    void dragBy(float dx, float dy);
    // Whether a touch that moved this far from where it began is a drag of this view.
    bool isDrag(float dx, float dy) const;

private:
    void clamp();

    Direction direction_ = Direction::Vertical;
    float viewW_ = 0, viewH_ = 0;
    float innerW_ = 0, innerH_ = 0;
    float x_ = 0, y_ = 0;
};

} // namespace engine
