#include "engine/Sequence.h"

#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
}

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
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
    Sequence* sequence = new (std::nothrow) Sequence();
    if (!sequence) {
        return nullptr;
    }
    double total = 0.0;
    for (size_t i = 0; i < count; ++i) {
        actions[i]->retain();
        sequence->actions_.push_back(actions[i]);
        sequence->starts_.push_back(total);
        total += actions[i]->getDuration();
    }
    sequence->initWithDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) {
        action->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (target_ && currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    double now = progress * static_cast<double>(duration_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        double start = starts_[current_];
        double length = action->getDuration();
        if (!currentStarted_) {
            if (progress < 1.0f && now + kTimeEpsilon < start) {
                return;
            }
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        if (progress >= 1.0f || start + length <= now + kTimeEpsilon) {
            action->update(1.0f);
            // The action may have stopped this sequence (RemoveSelf, a callback that stops all actions).
            if (!target_) {
                return;
            }
            action->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        action->update(static_cast<float>((now - start) / length));
        return;
    }
}

} // namespace engine
