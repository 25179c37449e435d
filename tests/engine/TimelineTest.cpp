/*
 * Checks the timeline data by itself: sampling keyframes, finding ranges by name and ordering
 * events. Tracks and events may be added out of order, since the timeline sorts them. Sampling is
 * a static call on a track and a frame, so it needs no playback.
 */
#include "engine/Timeline.h"

#include <gtest/gtest.h>

using engine::Timeline;

TEST(Timeline, SamplesInterpolateLinearlyHoldAndClamp) {
    Timeline::Track move{"a", Timeline::Property::Position, {}};
    move.frames = {{10, {100, 0}}, {0, {0, 50}}, {20, {100, 100}, true}};
    Timeline::Track held{"a", Timeline::Property::Opacity, {{0, {0}, false}, {10, {255}}}};
    Timeline::Track shown{"a", Timeline::Property::Visible, {{0, {0}}, {10, {1}}}};
    Timeline timeline;
    timeline.addTrack(move); // keyframes given out of order are sorted
    timeline.addTrack(held);
    timeline.addTrack(shown);
    struct Case {
        size_t track;
        int frame;
        float x, y;
    };
    // Between (0, 50) at frame 0 and (100, 0) at 10, frame 5 gives (50, 25). Frames before the
    // first keyframe or after the last take that keyframe's value, as with -5 and 99.
    const Case cases[] = {
        {0, -5, 0, 50},    {0, 0, 0, 50}, {0, 5, 50, 25},  {0, 10, 100, 0}, {0, 15, 100, 50},
        {0, 99, 100, 100}, {1, 9, 0, 0},  {1, 10, 255, 0}, // a keyframe without tween holds
        {2, 9, 0, 0},      {2, 10, 1, 0},                  // visibility always holds
    };
    for (const auto& c : cases) {
        Timeline::Value v{};
        ASSERT_TRUE(Timeline::sample(timeline.tracks()[c.track], c.frame, v));
        EXPECT_FLOAT_EQ(v[0], c.x) << "track " << c.track << " frame " << c.frame;
        EXPECT_FLOAT_EQ(v[1], c.y) << "track " << c.track << " frame " << c.frame;
    }
    Timeline::Value v{};
    // A track without keyframes has no value to give, so callers must check the result before they
    // use v.
    EXPECT_FALSE(Timeline::sample(Timeline::Track{}, 0, v));
}

TEST(Timeline, AnimationsByNameAndEventsInFrameOrder) {
    Timeline timeline;
    timeline.addAnimation({"in", 0, 30});
    timeline.addAnimation({"out", 31, 60});
    timeline.addEvent({20, "b"});
    timeline.addEvent({5, "a"});
    // Shares frame 20 with "b" and was added later, so it has to stay behind it: sorting keeps the
    // order of equal frames.
    timeline.addEvent({20, "c"});
    ASSERT_NE(timeline.animation("out"), nullptr);
    EXPECT_EQ(timeline.animation("out")->start, 31);
    EXPECT_FALSE(timeline.hasAnimation("wait"));
    ASSERT_EQ(timeline.events().size(), 3u);
    EXPECT_EQ(timeline.events()[0].name, "a");
    EXPECT_EQ(timeline.events()[1].name, "b");
    EXPECT_EQ(timeline.events()[2].name, "c");
}
