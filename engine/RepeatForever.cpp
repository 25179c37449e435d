#include "engine/RepeatForever.h"

#include "engine/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    RepeatForever* repeat = new (std::nothrow) RepeatForever();
    if (!repeat) {
        return nullptr;
    }
    action->retain();
    repeat->inner_ = action;
    repeat->initWithDuration(action->getDuration());
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) {
        inner_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    double length = inner_->getDuration();
    // A long step runs whole rounds until the time is spent; a zero-length round runs once.
    while (target_ && inner_->isDone()) {
        double carry = inner_->getElapsed() - length;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (length <= 0.0 || carry <= 0.0) {
            return;
        }
        inner_->step(static_cast<float>(carry));
    }
}

} // namespace engine
