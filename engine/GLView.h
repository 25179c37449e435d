#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"

#include <string>

namespace engine {

// Bits per channel of the drawing surface the application asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

enum class ResolutionPolicy {
    // The whole design area is stretched to the frame.
    ExactFit,
    // The design height always fills the frame; the visible width follows the frame's aspect.
    FixedHeight,
    // The design width always fills the frame; the visible height follows the frame's aspect.
    FixedWidth,
};

// The window stand-in. It has a frame size in pixels (chosen by the host or a test) and a design
// resolution that the game lays out in; it converts the host's touches from frame pixels to design
// points. Nothing is drawn.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    const std::string& getViewName() const { return viewName_; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Frame pixels per design point.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The window in design points: the design size adjusted by the policy (wider than 640 on a wide frame
    // with the fixed-height policy).
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame pixels, y down as the host reports them, to design points, y up.
    Vec2 frameToDesign(float frameX, float frameY) const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Touches from the host, in frame pixels; forwarded to the Director's event dispatcher.
    void handleTouchBegin(int id, float frameX, float frameY);
    void handleTouchMove(int id, float frameX, float frameY);
    void handleTouchEnd(int id, float frameX, float frameY);
    void handleTouchCancel(int id, float frameX, float frameY);

private:
    GLView() = default;
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_{640.0f, 1136.0f};
    Size designSize_{640.0f, 1136.0f};
    Size winSize_{640.0f, 1136.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

} // namespace engine
