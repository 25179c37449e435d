/*
 * Puts an empty scene on a reset Director and drives it by hand. Time moves when frames() steps
 * the Director by the fixed frame length, and touches go straight to its event dispatcher. Taps
 * and drags are built from down, move and up and run no frame between their touches.
 */
#include "support/WidgetStage.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <cmath>

using engine::Director;

WidgetStage::WidgetStage(float width, float height) {
    Director* director = Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
    director->setOpenGLView(view);
    scene_ = engine::Scene::create();
    // An own reference, so that scene_ is still valid after the reset in the destructor, which
    // gives it up last.
    scene_->retain();
    director->runWithScene(scene_);
    frames(1);
}

WidgetStage::~WidgetStage() {
    Director::getInstance()->reset();
    scene_->release();
}

void WidgetStage::add(engine::Node* node) {
    scene_->addChild(node);
}

void WidgetStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        Director::getInstance()->step(kFrame);
    }
}

void WidgetStage::runFor(double seconds) {
    // Rounds to the nearest whole frame: 0.5 s is 15 frames, while 0.01 s is 0.3 and runs none.
    frames(static_cast<int>(std::lround(seconds * 30)));
}

void WidgetStage::down(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouchBegan(id, point);
}

void WidgetStage::move(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouchMoved(id, point);
}

void WidgetStage::up(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->handleTouchEnded(id, point);
}

void WidgetStage::tap(const engine::Vec2& point) {
    down(point);
    up(point);
}

void WidgetStage::tap(const engine::Node* node) {
    tap(node->getWorldCenter());
}

void WidgetStage::drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    down(from);
    // Starts at 1 because down() has already reported from; with 5 steps t goes from 0.2 to 1, so
    // the last move lands on to.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
    }
    up(to);
}
