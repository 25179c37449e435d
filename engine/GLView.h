#pragma once

#include "engine/GLContextAttrs.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

// How the design area maps onto the window.
enum class ResolutionPolicy {
    ExactFit,    // stretched to fill
    NoBorder,    // uniform, fills, crops
    ShowAll,     // uniform, fits, letterboxed
    FixedHeight, // uniform by height; the design width follows the window's aspect
    FixedWidth,  // uniform by width; the design height follows the window's aspect
};

// The window stand-in: its size in pixels (chosen by the host or a test), the design resolution and the
// resulting visible area, and touch input in window pixels.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    const std::string& getViewName() const { return viewName_; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy: with FixedHeight the width is window width / scale.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    const Rect& getViewport() const { return viewport_; }

    // Window pixels, origin at the top left as the host reports them, to design points.
    Vec2 convertToDesign(float frameX, float frameY) const;
    void handleTouchBegan(int id, float frameX, float frameY);
    void handleTouchMoved(int id, float frameX, float frameY);
    void handleTouchEnded(int id, float frameX, float frameY);
    void handleTouchCancelled(int id);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    GLView() = default;
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_{640, 1136};
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Rect viewport_;
    bool hasDesign_ = false;
};

} // namespace engine
