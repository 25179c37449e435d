/*
 * Checks the playback clock alone, without nodes or files. A playback gets a pointer to a
 * timeline, so the tests declare the timeline first and it outlives the playback. Calls to step
 * move the current frame inside the chosen range, and callbacks report applied frames, passed
 * events and the end of a range. Starting a range drops the last-frame callable, so that one is
 * set after play, while the frame and event callbacks are set before it.
 */
#include "engine/TimelinePlayback.h"
#include "engine/Timeline.h"

#include <gtest/gtest.h>

using engine::Timeline;
using engine::TimelinePlayback;

namespace {

constexpr float kFrame = 1.0f / 30.0f; // one engine frame: two timeline frames

// Ranges include both ends, so the next one starts one frame later. The event at 10 lies inside
// "in" only.
Timeline popupTimeline() {
    Timeline t;
    t.setDuration(90);
    t.addAnimation({"in", 0, 30});
    t.addAnimation({"wait", 31, 60});
    t.addAnimation({"out", 61, 90});
    t.addEvent({10, "se"});
    return t;
}

// Steps until the playback stops or the limit; returns the steps taken.
int stepsUntilStopped(TimelinePlayback& p, int limit = 1000) {
    int steps = 0;
    while (p.isPlaying() && steps < limit) {
        p.step(kFrame);
        ++steps;
    }
    return steps;
}

} // namespace

TEST(TimelinePlayback, PlaysARangeOnceAndCallsTheLastFrameCallableOnce) {
    Timeline timeline = popupTimeline();
    TimelinePlayback p(&timeline);
    std::vector<int> frames;
    // Set before play, since play itself applies the start frame and that call would be missed
    // otherwise.
    p.setApplyFrame([&](int f) { frames.push_back(f); });
    int ends = 0;
    ASSERT_TRUE(p.play("in", false));
    p.setLastFrameCallFunc([&] { ++ends; });
    EXPECT_EQ(frames, std::vector<int>{0}); // the start frame applies at once
    EXPECT_EQ(stepsUntilStopped(p), 15);    // 30 frames at 60 per second
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frames.back(), 30);
    EXPECT_EQ(p.getCurrentFrame(), 30);
    // Steps after the stop must neither move the frame nor call the callable again.
    for (int i = 0; i < 10; ++i) {
        p.step(kFrame);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p.isPlaying());
}

TEST(TimelinePlayback, LoopingCallsAtEveryPass) {
    Timeline timeline = popupTimeline();
    TimelinePlayback p(&timeline);
    int ends = 0;
    p.play("in", true);
    p.setLastFrameCallFunc([&] { ++ends; });
    for (int i = 0; i < 45; ++i) { // 1.5 s: three passes of 0.5 s
        p.step(kFrame);
    }
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(p.isPlaying());
    // A pass is 30 frames long, not 31: reaching 30 wraps to 0 at once, so 90 frames end exactly
    // at the start of a fourth pass.
    EXPECT_EQ(p.getCurrentFrame(), 0);
}

TEST(TimelinePlayback, CallableMayStartTheNextRangeAndEachPlayReplacesIt) {
    Timeline timeline = popupTimeline();
    TimelinePlayback p(&timeline);
    std::vector<std::string> calls;
    // The popup protocol: "in" once, then "wait" looping with no callable.
    p.play("in", false);
    p.setLastFrameCallFunc([&] {
        calls.push_back("in");
        p.play("wait", true);
    });
    // "in" takes 15 steps and the other 85 loop through "wait". A callable that survived the
    // second play would add more entries to calls.
    for (int i = 0; i < 100; ++i) {
        p.step(kFrame);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
    EXPECT_TRUE(p.isPlaying());
    EXPECT_GE(p.getCurrentFrame(), 31);

    // Re-entrant chain: each callable plays the next range and sets its own callable.
    calls.clear();
    p.gotoFrameAndPlay(0, 10, false);
    p.setLastFrameCallFunc([&] {
        calls.push_back("first");
        p.gotoFrameAndPlay(20, 30, false);
        p.setLastFrameCallFunc([&] { calls.push_back("second"); });
    });
    // The helper runs through both ranges in one go: the callable starts the second one inside
    // step, so isPlaying() is already true again when the loop checks it.
    stepsUntilStopped(p);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    // A play before the end drops the earlier callable; a cleared callable never runs.
    calls.clear();
    p.play("in", false);
    p.setLastFrameCallFunc([&] { calls.push_back("dropped"); });
    p.step(kFrame);
    p.play("out", false);
    stepsUntilStopped(p);
    p.play("in", false);
    p.setLastFrameCallFunc([&] { calls.push_back("cleared"); });
    p.clearLastFrameCallFunc();
    stepsUntilStopped(p);
    EXPECT_TRUE(calls.empty());
}

TEST(TimelinePlayback, TimeSpeedScalesTheDuration) {
    struct Case {
        float speed;
        int steps;
    };
    // A step moves 2 * speed frames and the last one may overshoot, so counts round up: at 2.0 it
    // is 30 / 4 = 7.5, giving 8, and at 0.35 it is 30 / 0.7 = 42.9, giving 43.
    const Case cases[] = {{1.0f, 15}, {0.5f, 30}, {2.0f, 8}, {0.35f, 43}};
    Timeline timeline = popupTimeline();
    for (const auto& c : cases) {
        TimelinePlayback p(&timeline);
        p.setTimeSpeed(c.speed);
        p.play("in", false);
        EXPECT_EQ(stepsUntilStopped(p), c.steps) << c.speed;
        EXPECT_FLOAT_EQ(p.getTimeSpeed(), c.speed);
    }
}

TEST(TimelinePlayback, GotoAndPausePauseResumeAndUnknownNames) {
    Timeline timeline = popupTimeline();
    TimelinePlayback p(&timeline);
    // Starts at a value no case expects, so a missing callback can't pass for frame 0.
    int applied = -1;
    p.setApplyFrame([&](int f) { applied = f; });
    const struct {
        int frame;
        int expect;
    } gotos[] = {{0, 0}, {31, 31}, {36, 36}, {90, 90}, {500, 90}, {-3, 0}};
    for (const auto& g : gotos) {
        p.gotoFrameAndPause(g.frame);
        p.step(kFrame);
        EXPECT_EQ(applied, g.expect) << g.frame;
        EXPECT_FALSE(p.isPlaying());
    }

    p.play("wait", false);
    p.step(kFrame);
    p.pause();
    EXPECT_FALSE(p.isPlaying());
    p.step(kFrame);
    // One step took 31 to 33, and the step while paused added nothing. After resume the next one
    // gives 35.
    EXPECT_EQ(p.getCurrentFrame(), 33);
    p.resume();
    p.step(kFrame);
    EXPECT_EQ(p.getCurrentFrame(), 35);

    // A failed play changes nothing: the earlier range goes on playing with its start still at 31.
    EXPECT_FALSE(p.play("missing", false));
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.getStartFrame(), 31);
}

TEST(TimelinePlayback, FrameEventsFireOncePerPass) {
    Timeline timeline = popupTimeline();
    TimelinePlayback p(&timeline);
    std::vector<std::string> events;
    p.setFrameEvent(
        [&](const std::string& name, int frame) { events.push_back(name + "@" + std::to_string(frame)); });
    p.play("in", true);
    // 30 steps are 60 frames, so frame 10 is passed twice, and a wrap makes the event due again.
    for (int i = 0; i < 30; ++i) { // two passes
        p.step(kFrame);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"se@10", "se@10"}));
}
