/*
 * Runs several actions over the same stretch of time, scaling the overall progress to each
 * action's own duration. finished_ runs parallel to actions_ and makes sure an action that reached
 * its end is neither updated nor stopped again.
 */
#include "engine/Spawn.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new (std::nothrow) Spawn();
    if (!spawn) {
        return nullptr;
    }
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            spawn->actions_.pushBack(action);
            longest = std::max(longest, action->getDuration());
        }
    }
    if (spawn->actions_.empty()) {
        ENGINE_LOG_FAILURE();
        delete spawn;
        return nullptr;
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_.at(i);
        double length = action->getDuration();
        // With durations 1 and 4, t 0.5 gives now 2: the first action is capped at 1 and stopped,
        // the second gets 0.5.
        double local = (length > 0 && t < 1) ? std::min(1.0, now / length) : 1.0;
        action->update(static_cast<float>(local));
        // The target is tested again because the action's update can stop this spawn, and stop()
        // has then already stopped that action.
        if (local >= 1 && target_) {
            finished_[i] = true;
            action->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The size check covers a stop before the first start, when finished_ is still empty.
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = true;
            actions_.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine
