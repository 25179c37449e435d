/*
 * Maps its own progress from 0 to 1 onto a row of passes of the inner action, whose total length
 * is the inner duration times the count. Each pass starts the inner action, updates it and stops
 * it, and one large step may finish several passes.
 */
#include "engine/Repeat.h"

#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-5;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    auto* repeat = new (std::nothrow) Repeat();
    if (repeat) {
        action->retain();
        repeat->inner_ = action;
        repeat->times_ = times;
        repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
        repeat->autorelease();
    }
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) {
        inner_->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) {
    double length = inner_->getDuration();
    double now = static_cast<double>(t) * getDuration();
    while (target_ && pass_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        // With a length of 0.5 and 3 passes, t = 0.5 gives now = 0.75: pass 0 is finished, then
        // pass 1 is updated at (0.75 - 0.5) / 0.5 = 0.5.
        double start = length * pass_;
        if (t >= 1 || now + kEpsilon >= start + length) {
            inner_->update(1);
            // The inner update may have stopped this action, and stop() has then already stopped
            // the inner one.
            if (!target_) {
                return;
            }
            inner_->stop();
            innerStarted_ = false;
            ++pass_;
            continue;
        }
        inner_->update(static_cast<float>(length > 0 ? (now - start) / length : 1.0));
        return;
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
