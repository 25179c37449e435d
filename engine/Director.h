#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Runs the scene and the frame loop. Nothing moves unless step(dt) is called: the tests call it in whole
// frames, the runner from the real clock.
//
// A frame: drain the engine thread's task queue; then, unless paused or stopped, advance the scheduler
// (actions first, then per-frame updates, then timers), switch to the scene asked for during the frame,
// and drain the autorelease pool. While paused or stopped a step still drains the task queue and the
// pool, so host callbacks that resume the engine get through.
class Director {
public:
    static Director* getInstance();

    // Back to a fresh engine: no scenes, timers, actions, listeners, pending tasks or view.
    void reset();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // The design area after the resolution policy, in points (the window size in design points).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    // Both take effect at the end of the next frame's update.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Leaves the running scene and stops everything at the end of the frame.
    void end();
    bool isEnded() const { return ended_; }

    void step(float dt);
    // One frame of the animation interval.
    void mainLoop();
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Caches (textures and the like) register what "purge cached data" empties.
    void addPurgeHandler(std::function<void()> handler);
    void purgeCachedData();

private:
    Director();
    void setNextScene();
    void purge();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool endRequested_ = false;
    bool stepping_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    std::vector<std::function<void()>> purgeHandlers_;
};

} // namespace engine
