/*
 * Advances the Director frame by frame and turns node paths into touches. Time passes only through
 * stepFrames(), so a tap, which begins and ends a HeldTouch at once, runs no frame of its own.
 */
#include "support/SceneDriver.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <cmath>

int framesFor(double seconds) {
    double interval = engine::Director::getInstance()->getAnimationInterval();
    // The small subtraction absorbs rounding: a quotient a hair above 150 still gives 150 frames,
    // while 0.05 s at 1/30 s is 1.5 and gives 2.
    return static_cast<int>(std::ceil(seconds / interval - 1e-6));
}

void stepFrames(int frames) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop();
    }
}

void runFor(double seconds) {
    stepFrames(framesFor(seconds));
}

engine::Node* findNode(const std::string& path) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByPath(path) : nullptr;
}

bool tap(const std::string& path) {
    return tap(findNode(path));
}

bool tap(const engine::Node* node) {
    if (!node) {
        return false;
    }
    HeldTouch touch(node);
    touch.release();
    return true;
}

void tapAt(const engine::Vec2& location) {
    HeldTouch touch(location);
    touch.release();
}

HeldTouch hold(const std::string& path) {
    engine::Node* node = findNode(path);
    if (!node) {
        // Only logged: the null node still goes on to HeldTouch, which begins a touch at its
        // default location.
        ENGINE_LOG_FAILURE();
    }
    return HeldTouch(node);
}
