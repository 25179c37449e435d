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

namespace {
Director* instance = nullptr;
} // namespace

Director* Director::getInstance() {
    if (!instance) {
        instance = new Director();
    }
    return instance;
}

Director* Director::getInstanceIfAlive() {
    return instance;
}

void Director::destroyInstance() {
    if (!instance) {
        return;
    }
    instance->purge();
    // Whatever dies with the Director finds no Director to unregister from.
    Director* dying = instance;
    instance = nullptr;
    delete dying;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    eventDispatcher_ = new EventDispatcher();
    // Actions move before any game update or timer of the frame looks at the nodes.
    ActionManager* actions = actionManager_;
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    scheduler_->unscheduleAll();
    actionManager_->release();
    eventDispatcher_->release();
    scheduler_->release();
    if (view_) {
        view_->release();
    }
}

void Director::purge() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance()->clear();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    AutoreleasePool::getInstance()->clear();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (runningScene_ || nextScene_) {
        ENGINE_LOG_FAILURE();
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
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == runningScene_ || scene == nextScene_) {
        return;
    }
    scene->retain();
    if (nextScene_) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::applyNextScene() {
    Scene* incoming = nextScene_;
    Scene* outgoing = runningScene_;
    nextScene_ = nullptr;
    runningScene_ = incoming;
    auto* endingTransition = dynamic_cast<TransitionScene*>(outgoing);
    auto* startingTransition = dynamic_cast<TransitionScene*>(incoming);
    // A transition that hands over to its own next scene has already put that scene on the stage.
    bool incomingOnStage = endingTransition && endingTransition->getInScene() == incoming;
    if (endingTransition && !incomingOnStage) {
        endingTransition->abandon();
    }
    if (outgoing) {
        // A starting transition keeps the outgoing scene on the stage until it finishes.
        if (!startingTransition) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            outgoing->cleanup();
        }
        outgoing->release();
    }
    if (!incomingOnStage) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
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

Size Director::getWinSize() const {
    return view_ ? view_->getWinSize() : Size(640.0f, 1136.0f);
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setAnimationInterval(float interval) {
    if (interval <= 0.0f) {
        ENGINE_LOG_FAILURE();
        return;
    }
    animationInterval_ = interval;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::step(float dt) {
    if (ended_) {
        return;
    }
    TaskQueue::getInstance()->drain();
    if (!animating_) {
        return;
    }
    if (endRequested_) {
        purge();
        ended_ = true;
        return;
    }
    if (!paused_) {
        deltaTime_ = dt < 0.0f ? 0.0f : dt;
        scheduler_->update(deltaTime_);
    }
    if (nextScene_) {
        applyNextScene();
    }
    ++totalFrames_;
    AutoreleasePool::getInstance()->clear();
}

} // namespace engine
