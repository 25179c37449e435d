#include "engine/GLView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventTouch.h"
#include "engine/Log.h"

namespace engine {

namespace {
GLContextAttrs contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0.0f, 0.0f, 640.0f, 1136.0f));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* view = new (std::nothrow) GLView();
    if (!view) {
        return nullptr;
    }
    view->viewName_ = viewName;
    view->setFrameSize(rect.size.width, rect.size.height);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        ENGINE_LOG_FAILURE();
        return;
    }
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        ENGINE_LOG_FAILURE();
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    if (policy_ == ResolutionPolicy::FixedHeight) {
        scaleX_ = scaleY_;
        winSize_.width = frameSize_.width / scaleX_;
    } else if (policy_ == ResolutionPolicy::FixedWidth) {
        scaleY_ = scaleX_;
        winSize_.height = frameSize_.height / scaleY_;
    }
}

Size GLView::getVisibleSize() const {
    return winSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(float frameX, float frameY) const {
    return Vec2(frameX / scaleX_, (frameSize_.height - frameY) / scaleY_);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

void GLView::handleTouchBegin(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::Began, id,
                                                                 frameToDesign(frameX, frameY));
}

void GLView::handleTouchMove(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::Moved, id,
                                                                 frameToDesign(frameX, frameY));
}

void GLView::handleTouchEnd(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::Ended, id,
                                                                 frameToDesign(frameX, frameY));
}

void GLView::handleTouchCancel(int id, float frameX, float frameY) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::Cancelled, id,
                                                                 frameToDesign(frameX, frameY));
}

} // namespace engine
