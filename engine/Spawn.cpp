#include "engine/Spawn.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
}

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    size_t count = actions.size();
    while (count > 0 && !actions[count - 1]) {
        --count;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!actions[i]) {
            ENGINE_LOG_FAILURE();
            return nullptr;
        }
    }
    Spawn* spawn = new (std::nothrow) Spawn();
    if (!spawn) {
        return nullptr;
    }
    float longest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        actions[i]->retain();
        spawn->actions_.push_back(actions[i]);
        longest = std::max(longest, actions[i]->getDuration());
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) {
        action->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    if (target_) {
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (!finished_[i]) {
                actions_[i]->stop();
            }
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    double now = progress * static_cast<double>(duration_);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_[i];
        double length = action->getDuration();
        bool ends = progress >= 1.0f || length <= now + kTimeEpsilon;
        action->update(ends ? 1.0f : static_cast<float>(now / length));
        if (ends && target_) {
            finished_[i] = true;
            action->stop();
        }
    }
}

} // namespace engine
