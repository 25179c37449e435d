/*
 * Works out how the design area lies in the window and turns window touches into design points for
 * the event dispatcher. The frame size and the requested design feed updateDesignResolution, which
 * sets the design size, scales and viewport that the conversions read. Until a design is
 * requested, the design area equals the frame at scale 1.
 */
#include "engine/GLView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
// One set for the whole program, not one per view.
GLContextAttrs contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 640, 1136));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    auto* view = new (std::nothrow) GLView();
    if (!view) {
        return nullptr;
    }
    view->viewName_ = viewName;
    view->setFrameSize(rect.size.width, rect.size.height);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    // A refused size leaves the old one in place. A zero here would lead to a zero scale, which
    // convertToDesign divides by.
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    frameSize_ = Size(width, height);
    if (hasDesign_) {
        updateDesignResolution();
    } else {
        designSize_ = frameSize_;
        viewport_ = Rect(0, 0, width, height);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts again from the requested size, because FixedHeight and FixedWidth overwrite one side
    // of designSize_ and a later resize must not build on that.
    designSize_ = requestedDesign_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit:
        break;
    case ResolutionPolicy::NoBorder:
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::ShowAll:
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        // For a 1000 x 1000 frame and a 500 x 250 design the scale is 4 and the width becomes 250,
        // so the view fills the frame exactly.
        designSize_.width = frameSize_.width / scaleX_;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY_ = scaleX_;
        designSize_.height = frameSize_.height / scaleY_;
        break;
    }
    float viewW = designSize_.width * scaleX_;
    float viewH = designSize_.height * scaleY_;
    // Centred in the frame. With the same sizes, ShowAll takes scale 2 and gives 1000 x 500 at (0,
    // 250); NoBorder takes 4 and gives 2000 x 1000 at (-500, 0), its sides outside the window.
    viewport_ = Rect((frameSize_.width - viewW) / 2, (frameSize_.height - viewH) / 2, viewW, viewH);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder && hasDesign_) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder && hasDesign_) {
        Size visible = getVisibleSize();
        // Half of what is cropped. In that NoBorder case the visible size is 250 x 250 and the
        // origin (125, 0).
        return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::convertToDesign(float frameX, float frameY) const {
    float x = (frameX - viewport_.origin.x) / scaleX_;
    // Frame y grows downward and design y upward, hence the flip. In the ShowAll case, frame point
    // (500, 250) becomes (250, 250), the middle of the design's top edge. Touches on the bars land
    // outside the design area.
    float y = (frameSize_.height - frameY - viewport_.origin.y) / scaleY_;
    return Vec2(x, y);
}

void GLView::handleTouchBegan(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->handleTouchBegan(id, convertToDesign(frameX, frameY));
}

void GLView::handleTouchMoved(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->handleTouchMoved(id, convertToDesign(frameX, frameY));
}

void GLView::handleTouchEnded(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->handleTouchEnded(id, convertToDesign(frameX, frameY));
}

void GLView::handleTouchCancelled(int id) {
    Director::getInstance()->getEventDispatcher()->handleTouchCancelled(id);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

} // namespace engine
