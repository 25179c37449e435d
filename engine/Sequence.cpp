/*
 * Plays a list of actions in order by mapping the sequence's overall progress onto the action that
 * is current. Creation records each action's start time, and update() finishes as many actions as
 * the elapsed time covers before it advances the next one partially.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"

namespace engine {

namespace {
// Slack in seconds for rounding, since progress arrives as a float fraction of the total.
constexpr double kEpsilon = 1e-5;
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new (std::nothrow) Sequence();
    if (!sequence) {
        return nullptr;
    }
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            continue;
        }
        sequence->actions_.pushBack(action);
        sequence->starts_.push_back(total);
        total += action->getDuration();
    }
    if (sequence->actions_.empty()) {
        ENGINE_LOG_FAILURE();
        delete sequence;
        return nullptr;
    }
    sequence->initWithDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    double now = static_cast<double>(t) * getDuration();
    while (target_ && index_ < actions_.size()) {
        FiniteTimeAction* action = actions_.at(index_);
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        double start = starts_[index_];
        double length = action->getDuration();
        // With durations 1 and 2, t 0.5 gives now 1.5: the first action is finished and stopped,
        // then the second starts and gets (1.5 - 1) / 2 = 0.25. At t 1 everything left is finished
        // whatever the rounding.
        if (now + kEpsilon >= start + length || t >= 1) {
            action->update(1);
            if (!target_) {
                return; // the callable stopped this sequence
            }
            action->stop();
            ++index_;
            currentStarted_ = false;
            continue;
        }
        action->update(static_cast<float>(length > 0 ? (now - start) / length : 1.0));
        return;
    }
}

void Sequence::stop() {
    // Earlier actions were already stopped by update(), so only a started current one remains.
    if (currentStarted_ && index_ < actions_.size()) {
        currentStarted_ = false;
        actions_.at(index_)->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
