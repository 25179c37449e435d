#pragma once

#include "engine/Rect.h"

#include <cstdint>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Owns the running scene, the scheduler, the action manager and the event dispatcher, and runs the
// frames. Nothing moves unless step() is called: tests step whole frames, the runner steps from the real
// clock.
//
// One frame, step(dt):
//   1. the engine thread's queue (TaskQueue) is drained;
//   2. unless paused, the scheduler runs: actions first, then per-frame updates, then timers;
//   3. a scene handed to runWithScene/replaceScene takes the stage (hooks below);
//   4. the autorelease pool is drained.
//
// Replacing directly: outgoing exit-transition-start, outgoing exit, outgoing clean-up, incoming enter,
// incoming entry-transition-finished. Through a TransitionScene, see there. A scene replaced before it
// took the stage never enters it.
class Director {
public:
    static Director* getInstance();
    // Null when no Director exists (during shut-down); destructors use it.
    static Director* getInstanceIfAlive();
    // Exits the running scene, frees everything the Director owns and drains the pool. The next
    // getInstance() makes a fresh Director.
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // --- scenes: the new scene takes the stage at the end of the next frame
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // Set by run/replace until the scene takes the stage.
    Scene* getNextScene() const { return nextScene_; }

    // --- window
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The window in design points (the design resolution adjusted by the policy).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- frames
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return animationInterval_; }
    // One frame of dt seconds.
    void step(float dt);
    uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the last frame that ran the scheduler.
    float getDeltaTime() const { return deltaTime_; }

    // Paused: frames still drain the queue, switch scenes and drain the pool, touches still arrive, but
    // timers, updates and actions stand still.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // With the animation stopped (the app in the background) frames only drain the queue.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Ends the game at the next frame: the running scene leaves the stage and frames stop.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }

private:
    Director();
    ~Director();
    void applyNextScene();
    void purge();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    float animationInterval_ = 1.0f / 30.0f;
    float deltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
};

} // namespace engine
