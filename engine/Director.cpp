/*
 * Drives the frame: step drains queued tasks, runs the scheduler (which also moves the actions),
 * swaps in a requested scene, handles an end request and last empties the autorelease pool.
 * runWithScene and replaceScene only store the scene in nextScene_ with a reference; setNextScene
 * moves that reference to runningScene_, so a scene asked for inside an update callback takes over
 * only after the update. Once an end request is carried out, step does nothing until reset.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never freed: node destructors reach the managers until the process ends.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
    // The action manager is ticked as a scheduler entry, so pausing stops actions along with
    // everything else scheduled.
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false,
                               [this](float dt) { actionManager_->update(dt); });
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) {
        return;
    }
    if (view) {
        view->retain();
    }
    if (view_) {
        view_->release();
    }
    view_ = view;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        ENGINE_LOG_FAILURE();
        return;
    }
    animationInterval_ = seconds;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(640, 1136);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (runningScene_ || nextScene_) {
        // A second first scene is a replacement.
        replaceScene(scene);
        return;
    }
    scene->retain();
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // The pending scene already holds a reference; taking a second would leak it.
    if (scene == nextScene_) {
        return;
    }
    scene->retain();
    if (nextScene_) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before the hooks run, so a scene they ask for is kept for a later frame.
    nextScene_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition coming in takes the outgoing scene through its own hooks; a transition going out
    // takes the outgoing scene off the stage and finishes the incoming one's entry.
    // Replaced by another scene before it handed over: the incoming scene leaves with the transition.
    if (runningTransition && runningTransition->getInScene() != next) {
        runningTransition->abandon();
    }
    if (runningScene_ && !nextIsTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    Scene* old = runningScene_;
    runningScene_ = next; // keeps the reference taken when it was asked for
    // When a transition hands over to its own incoming scene, that scene has entered already, and
    // calling the hooks here would run its entry twice.
    bool alreadyEntered = runningTransition && runningTransition->getInScene() == next;
    if (!alreadyEntered) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    if (old) {
        old->release();
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::end() {
    endRequested_ = true;
}

void Director::step(float dt) {
    if (ended_) {
        return;
    }
    // A hook or task that calls step would nest one frame in another; the inner call is refused.
    if (stepping_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    stepping_ = true;
    // Tasks run even while paused, so one of them can call resume.
    TaskQueue::getInstance()->drain();
    if (!paused_ && animating_ && !endRequested_) {
        ++totalFrames_;
        totalTime_ += dt;
        scheduler_->update(dt);
        if (nextScene_) {
            setNextScene();
        }
    }
    // Outside the pause check, so end works on a paused director too.
    if (endRequested_) {
        purge();
        ended_ = true;
    }
    // Objects made during this frame and retained by nobody go here, hence the retain in
    // replaceScene.
    AutoreleasePool::getInstance()->clear();
    stepping_ = false;
}

void Director::mainLoop() {
    // Passes the nominal interval rather than measured time, so a slow frame doesn't make a longer
    // step.
    step(static_cast<float>(animationInterval_));
}

void Director::purge() {
    eventDispatcher_->cancelAllTouches();
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    // Comes after the running scene's exit hooks, so a scene requested by one of them is dropped
    // as well.
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll took the action manager's entry too; without this no action would move after a
    // reset.
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false,
                               [this](float dt) { actionManager_->update(dt); });
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    endRequested_ = false;
}

void Director::reset() {
    purge();
    AutoreleasePool::getInstance()->clear();
    TaskQueue::getInstance()->clear();
    setOpenGLView(nullptr);
    animationInterval_ = 1.0 / 60;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
    purgeHandlers_.clear();
}

// purge doesn't run these handlers: purgeCachedData does, in the order added, and reset drops them
// without a call.
void Director::addPurgeHandler(std::function<void()> handler) {
    if (handler) {
        purgeHandlers_.push_back(std::move(handler));
    }
}

void Director::purgeCachedData() {
    for (auto& handler : purgeHandlers_) {
        handler();
    }
}

} // namespace engine
