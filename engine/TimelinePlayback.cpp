/*
 * Moves a fractional frame position through a range and reports where it lands. Every play, seek
 * and step goes through land(), which fires the events passed since the last landing and then
 * applies the frame. The callables may start another range from inside a step, so the step
 * compares generation_ before and after them and gives up its old pass if it changed. A looping
 * pass lands on its end frame first, then again near its start with the time left over.
 */
#include "engine/TimelinePlayback.h"

#include "engine/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimelinePlayback::TimelinePlayback(const Timeline* timeline) {
    setTimeline(timeline);
}

void TimelinePlayback::setTimeline(const Timeline* timeline) {
    timeline_ = timeline;
    speed_ = timeline ? timeline->speed() : 1.0f;
    // The range end follows the new timeline, but the position and the play state are left alone.
    end_ = duration();
}

int TimelinePlayback::duration() const {
    return timeline_ ? timeline_->duration() : 0;
}

int TimelinePlayback::getCurrentFrame() const {
    // The small margin absorbs rounding from summed steps: 11.9999999 counts as frame 12, not 11.
    return static_cast<int>(std::floor(frame_ + 1e-6));
}

bool TimelinePlayback::play(const std::string& animationName, bool loop) {
    const Timeline::Animation* a = timeline_ ? timeline_->animation(animationName) : nullptr;
    if (!a) {
        return false;
    }
    gotoFrameAndPlay(a->start, a->end, loop);
    return true;
}

void TimelinePlayback::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    ++generation_;
    const int last = std::max(duration(), 0);
    // Start is clamped first because it is the lower bound for end. On a 60-frame timeline, 70 to
    // 80 becomes 60 to 60.
    start_ = std::clamp(startFrame, 0, last);
    end_ = std::clamp(endFrame, start_, last);
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    lastFrame_ = nullptr;
    frame_ = start_;
    // One before the start, so events on the start frame itself fire as it lands.
    lastLanded_ = start_ - 1;
    land(start_);
}

void TimelinePlayback::gotoFrameAndPause(int frame) {
    ++generation_;
    playing_ = false;
    // Clearing this means resume() does nothing after a seek; only pause() can be resumed.
    paused_ = false;
    frame_ = std::clamp(frame, 0, std::max(duration(), 0));
    lastLanded_ = getCurrentFrame() - 1;
    land(getCurrentFrame());
}

void TimelinePlayback::pause() {
    if (playing_) {
        paused_ = true;
        playing_ = false;
    }
}

void TimelinePlayback::resume() {
    if (paused_) {
        paused_ = false;
        playing_ = true;
    }
}

void TimelinePlayback::land(int frame) {
    // Steps shorter than a frame can land on the same frame again; it is applied again, but its
    // events don't repeat.
    if (frame > lastLanded_) {
        fireEvents(lastLanded_, frame);
    }
    lastLanded_ = frame;
    if (apply_) {
        apply_(frame);
    }
}

void TimelinePlayback::fireEvents(int fromExclusive, int toInclusive) {
    if (!onEvent_ || !timeline_) {
        return;
    }
    for (const auto& e : timeline_->events()) {
        if (e.frame > fromExclusive && e.frame <= toInclusive) {
            onEvent_(e.name, e.frame);
        }
    }
}

void TimelinePlayback::step(float dt) {
    if (!playing_ || dt <= 0) {
        return;
    }
    const unsigned generation = generation_;
    frame_ += static_cast<double>(dt) * Timeline::kFramesPerSecond * speed_;
    if (frame_ + 1e-6 < end_) {
        land(getCurrentFrame());
        return;
    }
    // For a looping range 0 to 10, a step from 9 to 12 lands on 10 with an overshoot of 2, and the
    // next pass begins at 2.
    const double overshoot = frame_ - end_;
    frame_ = end_;
    land(end_);
    if (generation != generation_) {
        return; // a frame event changed what plays
    }
    // Cleared before the callable runs, so the callable sees playback stopped and a play it starts
    // isn't switched off afterwards.
    if (!loop_) {
        playing_ = false;
    }
    if (lastFrame_) {
        // Copied: the callable may replace or clear itself while it runs.
        auto callable = lastFrame_;
        callable();
        if (generation != generation_) {
            return;
        }
    }
    if (loop_) {
        const int length = end_ - start_;
        frame_ = start_ + (length > 0 ? std::fmod(overshoot, static_cast<double>(length)) : 0.0);
        // Resets the event window, so the new pass fires events from its start frame up to where
        // the overshoot lands.
        lastLanded_ = start_ - 1;
        land(getCurrentFrame());
    }
}

} // namespace engine
