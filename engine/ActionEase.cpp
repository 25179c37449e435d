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
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    inner_->update(progress >= 1.0f ? 1.0f : ease(progress));
}

} // namespace engine
