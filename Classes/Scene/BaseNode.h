#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"

// The 640 x 1136 design area. Scaled to the window height and centred horizontally, so on a window wider
// than the design its sides show the margin pictures of addMask().
class BaseNode : public engine::Node {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 1136;
    static constexpr const char* kMarginPicture = "csb/lirra/UI/res/images/bg_margin.jpg";
    static constexpr const char* kMarginLeftName = "BaseNode_marginLeft";
    static constexpr const char* kMarginRightName = "BaseNode_marginRight";

    ENGINE_CREATE_FUNC(BaseNode)
    bool init() override;

    virtual engine::Rect getRect() const { return rect; }
    engine::Vec2 getPosTopLeft() const;
    engine::Vec2 getPosMid() const;
    engine::Vec2 getPosBottomMid() const;

    // One margin picture on each side of the design area, above everything else.
    void addMask();

protected:
    BaseNode() = default;

private:
    engine::Rect rect;
};
