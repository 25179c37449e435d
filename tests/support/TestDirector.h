#pragma once

#include "engine/Director.h"
#include "engine/Scene.h"

// A fresh Director for one test, set up as the game sets it up: a window of the given frame size (pixels)
// titled "My Game", frames of 1/30 s, the 640 x 1136 design resolution with the fixed-height policy. The
// destructor takes the running scene off the stage and resets the Director (timers, actions, listeners,
// the engine thread's queue), so the next test starts from nothing.
class TestDirector {
public:
    explicit TestDirector(float windowWidth = 640.0f, float windowHeight = 1136.0f);
    ~TestDirector();
    TestDirector(const TestDirector&) = delete;
    TestDirector& operator=(const TestDirector&) = delete;

    engine::Director* get() const { return engine::Director::getInstance(); }
    engine::Director* operator->() const { return get(); }

    // Runs (or replaces with) the scene and steps one frame, so the scene is on the stage when this
    // returns; none of its timers has run yet.
    void runScene(engine::Scene* scene);
    engine::Scene* scene() const { return get()->getRunningScene(); }
};
