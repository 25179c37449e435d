#include "engine/ScrollState.h"

#include <gtest/gtest.h>

using engine::ScrollState;

TEST(ScrollState, InnerContainerRules) {
    ScrollState s;
    s.setViewSize(600, 300);
    EXPECT_FLOAT_EQ(s.innerHeight(), 300); // never smaller than the view
    s.setInnerSize(600, 100);
    EXPECT_FLOAT_EQ(s.innerHeight(), 300);
    EXPECT_FLOAT_EQ(s.innerY(), 0);

    // Growing keeps the top of the content in view: it was at the top, it stays there.
    s.setInnerSize(600, 900);
    EXPECT_FLOAT_EQ(s.innerY(), -600);
    EXPECT_FLOAT_EQ(s.minY(), -600);
    s.jumpToBottom();
    EXPECT_FLOAT_EQ(s.innerY(), 0); // (0, 0) shows the bottom
    s.jumpToTop();
    EXPECT_FLOAT_EQ(s.innerY(), -600);

    // From a middle position, growth by 100 moves the container down by 100.
    s.setInnerPosition(0, -300);
    s.setInnerSize(600, 1000);
    EXPECT_FLOAT_EQ(s.innerY(), -400);
    // Shrinking below the position clamps into range.
    s.setInnerPosition(0, -700);
    s.setInnerSize(600, 500);
    EXPECT_FLOAT_EQ(s.innerY(), -200);
    // A position set by the game is kept as given, even outside the range.
    s.setInnerPosition(0, 50);
    EXPECT_FLOAT_EQ(s.innerY(), 50);
}

TEST(ScrollState, DragsMoveAlongTheirAxisWithinTheEnds) {
    ScrollState s;
    s.setViewSize(600, 300);
    s.setInnerSize(600, 900);
    s.jumpToTop();
    struct Case {
        float dx, dy;
        float expectX, expectY;
    };
    const Case cases[] = {
        {0, 100, 0, -500},   // up by 100
        {50, 0, 0, -500},    // sideways does nothing on a vertical view
        {0, 1000, 0, 0},     // stops at the bottom end
        {0, -2000, 0, -600}, // and at the top end
    };
    for (const auto& c : cases) {
        s.dragBy(c.dx, c.dy);
        EXPECT_FLOAT_EQ(s.innerX(), c.expectX) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(s.innerY(), c.expectY) << c.dx << "," << c.dy;
    }
    EXPECT_FALSE(s.isDrag(30, 9));
    EXPECT_TRUE(s.isDrag(0, -11));
    s.setDirection(ScrollState::Direction::Horizontal);
    EXPECT_FALSE(s.isDrag(0, 50));
    EXPECT_TRUE(s.isDrag(12, 0));
}
