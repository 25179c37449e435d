/*
 * Steps an inner interval action and starts it again on the same target whenever it is done. It
 * holds a reference to the inner action for its whole life.
 */
#include "engine/RepeatForever.h"

#include "engine/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    auto* repeat = new (std::nothrow) RepeatForever();
    if (repeat) {
        action->retain();
        repeat->inner_ = action;
        repeat->autorelease();
    }
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) {
        inner_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The target is tested again after the inner step and after the inner stop, since either may
    // end this action.
    if (target_ && inner_->isDone()) {
        // One restart per step: a zero-length cycle must not spin.
        double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        if (!target_) {
            return;
        }
        inner_->startWithTarget(target_);
        inner_->step(static_cast<float>(leftover > 0 ? leftover : 0));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

} // namespace engine
