#include "engine/TransitionScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    TransitionScene* transition = new (std::nothrow) TransitionScene();
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    Director* director = Director::getInstance();
    if (scene == director->getRunningScene()) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    duration_ = duration < 0.0f ? 0.0f : duration;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = director->getRunningScene();
    if (outScene_) {
        outScene_->retain();
    }
    return true;
}

TransitionScene::~TransitionScene() {
    if (blockingTouches_) {
        if (Director* director = Director::getInstanceIfAlive()) {
            director->getEventDispatcher()->setTouchBlocked(false);
        }
    }
    if (inScene_) {
        inScene_->release();
    }
    if (outScene_) {
        outScene_->release();
    }
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (!blockingTouches_) {
        blockingTouches_ = true;
        Director::getInstance()->getEventDispatcher()->setTouchBlocked(true);
    }
    if (outScene_) {
        outScene_->onExitTransitionDidStart();
    }
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (blockingTouches_) {
        blockingTouches_ = false;
        Director::getInstance()->getEventDispatcher()->setTouchBlocked(false);
    }
    if (outScene_) {
        outScene_->onExit();
    }
    if (abandoned_) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    } else {
        inScene_->onEnterTransitionDidFinish();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_) {
        outScene_->cleanup();
    }
    if (abandoned_) {
        inScene_->cleanup();
    }
}

void TransitionScene::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    inScene_->setVisible(true);
    if (outScene_) {
        outScene_->setVisible(false);
    }
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::visit(const std::function<void(Node*)>& visitor, bool includeHidden) {
    if (!isVisible() && !includeHidden) {
        return;
    }
    Scene* below = inSceneOnTop_ ? outScene_ : inScene_;
    Scene* above = inSceneOnTop_ ? inScene_ : outScene_;
    if (below) {
        below->visit(visitor, includeHidden);
    }
    if (above) {
        above->visit(visitor, includeHidden);
    }
    Scene::visit(visitor, includeHidden);
}

} // namespace engine
