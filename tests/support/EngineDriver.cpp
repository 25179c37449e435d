/*
 * Steps the shared Director by hand and feeds touches straight to its event dispatcher, so a test
 * decides when time passes and input arrives. Game time is a base in whole seconds plus the time
 * of the frames stepped since, and it is copied to the device clock. Touches get ids from a
 * counter, and a held touch is moved or ended through its id.
 */
#include "support/EngineDriver.h"

#include "engine/DeviceClock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

#include <cmath>

using engine::Director;
using engine::Vec2;

namespace {
engine::EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}
const Vec2 kOutside(-10000, -10000);
} // namespace

EngineDriver::EngineDriver(float windowWidth, float windowHeight) {
    // The Director outlives the driver, so whatever an earlier test left in it is dropped before
    // the window and clock are set.
    Director::getInstance()->reset();
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    setWindowSize(windowWidth, windowHeight);
    setNow(kDefaultNow);
}

EngineDriver::~EngineDriver() {
    // A fixture may already have called shutdown in its TearDown, so it has to bear a second call.
    shutdown();
}

void EngineDriver::shutdown() {
    Director::getInstance()->reset();
    engine::DeviceClock::useRealTime();
}

void EngineDriver::setWindowSize(float width, float height) {
    Director* director = Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::createWithRect("My Game", engine::Rect(0, 0, width, height));
        director->setOpenGLView(view);
    }
    view->setFrameSize(width, height);
    // Applied again after each change of the frame size, so that an existing view is fitted to its
    // new window.
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
}

void EngineDriver::runScene(engine::Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    frames(1);
}

void EngineDriver::frames(int count) {
    for (int i = 0; i < count; ++i) {
        Director::getInstance()->step(kFrame);
        // Counted even while the clock does not follow, so turning that on again makes the clock
        // catch up. The clock is set after the step, so code inside a frame still sees the time of
        // the frame before.
        clockElapsed_ += kFrame;
        if (clockFollows_) {
            engine::DeviceClock::set(now());
        }
    }
}

void EngineDriver::runFor(double seconds) {
    // 0.5 seconds gives 15 frames, while 0.01 rounds to none.
    frames(static_cast<int>(std::lround(seconds * 30)));
}

void EngineDriver::setNow(std::time_t seconds) {
    clockBase_ = seconds;
    // Drops the part of a second gathered so far, so the next second begins a full 30 frames
    // later.
    clockElapsed_ = 0;
    engine::DeviceClock::set(seconds);
}

void EngineDriver::advanceClock(std::time_t seconds) {
    // Moves the clock without stepping a frame, so engine timers do not advance with it.
    clockBase_ += seconds;
    engine::DeviceClock::set(now());
}

std::time_t EngineDriver::now() const {
    // The small margin counts a sum such as 0.9999995 as a full second, where floor alone would
    // give the second before.
    return clockBase_ + static_cast<std::time_t>(std::floor(clockElapsed_ + 1e-6));
}

engine::Node* EngineDriver::find(const std::string& path) const {
    engine::Scene* running = Director::getInstance()->getRunningScene();
    if (!running) {
        return nullptr;
    }
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        // The incoming scene goes first, so a name present in both scenes gives the new node.
        if (engine::Node* found = transition->getInScene()->getChildByPath(path)) {
            return found;
        }
        if (engine::Node* found = transition->getOutScene()->getChildByPath(path)) {
            return found;
        }
    }
    return running->getChildByPath(path);
}

bool EngineDriver::tap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) {
        return false;
    }
    tapAt(node->getWorldCenter());
    return true;
}

void EngineDriver::tapAt(const Vec2& point) {
    int id = pressAt(point);
    release(id);
}

int EngineDriver::press(const std::string& path) {
    engine::Node* node = find(path);
    // Ids start at 1, so 0 cannot be confused with a real touch.
    return node ? pressAt(node->getWorldCenter()) : 0;
}

int EngineDriver::pressAt(const Vec2& point) {
    int id = nextTouchId_++;
    dispatcher()->handleTouchBegan(id, point);
    return id;
}

void EngineDriver::moveTo(int touchId, const Vec2& point) {
    dispatcher()->handleTouchMoved(touchId, point);
}

void EngineDriver::moveBy(int touchId, const Vec2& delta) {
    // A touch the dispatcher no longer knows is ignored.
    if (engine::Touch* touch = dispatcher()->getTouch(touchId)) {
        moveTo(touchId, touch->getLocation() + delta);
    }
}

void EngineDriver::release(int touchId) {
    if (engine::Touch* touch = dispatcher()->getTouch(touchId)) {
        dispatcher()->handleTouchEnded(touchId, touch->getLocation());
    }
}

void EngineDriver::releaseOutside(int touchId) {
    // The move comes before the end, so that a widget first learns that the finger has left it.
    moveTo(touchId, kOutside);
    dispatcher()->handleTouchEnded(touchId, kOutside);
}

void EngineDriver::cancel(int touchId) {
    dispatcher()->handleTouchCancelled(touchId);
}
