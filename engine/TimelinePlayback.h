#pragma once

#include <functional>
#include <string>

namespace engine {

class Timeline;

// Where a timeline is and what it plays: a frame range once or looping, a paused frame, a time speed, and
// the last-frame callable. It moves only when stepped and knows nothing of nodes: every frame it lands on
// goes to the apply callable, every event it passes to the event callable.
//
// The last-frame callable runs once per played range (at the end of every pass when looping). Each play
// clears it, so set it after playing. It may play another range, or clear itself, from inside itself; the
// new state then stands and the old pass ends there.
class TimelinePlayback {
public:
    using ApplyFrame = std::function<void(int frame)>;
    using FrameEvent = std::function<void(const std::string& name, int frame)>;

    explicit TimelinePlayback(const Timeline* timeline = nullptr);

    void setTimeline(const Timeline* timeline);
    void setApplyFrame(ApplyFrame apply) { apply_ = std::move(apply); }
    void setFrameEvent(FrameEvent onEvent) { onEvent_ = std::move(onEvent); }

    // Plays the named animation; false (and nothing changes) when the timeline has no such animation.
    bool play(const std::string& animationName, bool loop);
    // Plays from start to end; the frames are clamped to the timeline and end is at least start.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // From a frame to the timeline's last frame.
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration(), loop); }
    void gotoFrameAndPause(int frame);

    void pause();
    void resume();
    bool isPlaying() const { return playing_; }

    void setTimeSpeed(float speed) { speed_ = speed; }
    float getTimeSpeed() const { return speed_; }

    void setLastFrameCallFunc(std::function<void()> callable) { lastFrame_ = std::move(callable); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int duration() const;
    bool isLoop() const { return loop_; }

    // Advances by dt seconds at 60 frames per second times the time speed.
    void step(float dt);

private:
    void land(int frame);
    void fireEvents(int fromExclusive, int toInclusive);

    const Timeline* timeline_ = nullptr;
    ApplyFrame apply_;
    FrameEvent onEvent_;
    std::function<void()> lastFrame_;
    float speed_ = 1.0f;
    int start_ = 0;
    int end_ = 0;
    double frame_ = 0; // current position in frames, fractional between steps
    int lastLanded_ = -1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    // Bumped by every play, goto and pause, so a step notices a callable that changed what plays.
    unsigned generation_ = 0;
};

} // namespace engine
