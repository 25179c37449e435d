/*
 * Drives an inner interval action through a reshaped progress value; the outer action keeps the
 * time, and the inner one gets start, update and stop but no steps.
 */
#include "engine/ActionEase.h"

#include "engine/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (inner_) {
        inner_->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    action->retain();
    inner_ = action;
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Finished progress bypasses ease, so the inner action ends on exactly 1.
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

} // namespace engine
