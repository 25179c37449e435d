/*
 * Runs the lifecycle hooks of two scenes around a handover. Entering turns event dispatch off,
 * starts the outgoing scene's exit and enters the incoming one; finish() then schedules the
 * replacement, and leaving completes both sides. Both scenes are retained from initialisation
 * until destruction, so they survive the swap. An abandoned transition takes the incoming scene
 * off the stage as well, instead of completing its entry.
 */
#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new (std::nothrow) TransitionScene();
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

TransitionScene::~TransitionScene() {
    // Both may still be null here, because a failed initialisation deletes the transition before
    // they are set.
    if (inScene_) {
        inScene_->release();
    }
    if (outScene_) {
        outScene_->release();
    }
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    duration_ = duration;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = Director::getInstance()->getRunningScene();
    if (!outScene_) {
        // With no running scene, an empty one stands in, so the hooks below need no null checks.
        outScene_ = Scene::create();
    }
    outScene_->retain();
    // Checked after both retains, so the destructor's two releases balance even when this fails.
    if (outScene_ == inScene_) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Event dispatch comes back before the incoming scene's hooks run, and also when the
    // transition was abandoned.
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    outScene_->onExit();
    if (abandoned_) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    } else {
        inScene_->onEnterTransitionDidFinish();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    outScene_->cleanup();
    // Otherwise the incoming scene goes on running, and cleaning it up would be wrong here.
    if (abandoned_) {
        inScene_->cleanup();
    }
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    // Later calls are ignored, so the scene is replaced only once.
    if (finishing_) {
        return;
    }
    finishing_ = true;
    hideOutShowIn();
    // The swap happens on the next frame, outside whatever callable called finish().
    scheduleOnce(
        [this](float) {
            Director::getInstance()->replaceScene(inScene_);
            // The outgoing scene may be kept and run again later.
            outScene_->setVisible(true);
        },
        0, "TransitionScene::finish");
}

} // namespace engine
