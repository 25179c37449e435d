#include "engine/Repeat.h"

#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-5;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    Repeat* repeat = new (std::nothrow) Repeat();
    if (!repeat) {
        return nullptr;
    }
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) {
        inner_->release();
    }
}

bool Repeat::isDone() const {
    return done_ >= times_ && ActionInterval::isDone();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (target_ && done_ < times_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    double length = inner_->getDuration();
    double now = progress * static_cast<double>(duration_);
    while (target_ && done_ < times_) {
        double end = (done_ + 1) * length;
        if (progress < 1.0f && now + kTimeEpsilon < end) {
            inner_->update(static_cast<float>((now - done_ * length) / length));
            return;
        }
        inner_->update(1.0f);
        if (!target_) {
            return;
        }
        inner_->stop();
        ++done_;
        if (done_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
}

} // namespace engine
