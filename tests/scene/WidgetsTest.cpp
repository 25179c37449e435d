/*
 * Checks small scene widgets by creating each through its factory, driving its public setters and
 * reading the outcome back from its child nodes. Within a test, state carries over from one call
 * to the next, such as the badge's text position or the arrow's rotation, so the order of the
 * calls is part of what is checked. Effects that need time are moved on with frames and runFor.
 */
#include "Element/HeaderGauge.h"
#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Element/IconStory.h"
#include "Element/PtGet.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

namespace {

class WidgetsTest : public SceneTest {};

// The first half maps 0 to 100 percent onto the bar's lower half, so 30 becomes 15. The second
// half starts at 50, so 0 becomes 50 and 100 becomes 100. The full type passes 40 through
// unchanged and hides the centre heart.
TEST_F(WidgetsTest, GaugeHalvesShareOneBar) {
    struct Case {
        GameData::GuageType type;
        float percent;
        float bar;
        bool heart;
    };
    const Case cases[] = {
        {GameData::kGuageTypeFirstHalf, 100, 50, true}, {GameData::kGuageTypeFirstHalf, 30, 15, true},
        {GameData::kGuageTypeSecondHalf, 0, 50, true},  {GameData::kGuageTypeSecondHalf, 100, 100, true},
        {GameData::kGuageTypeFull, 40, 40, false},
    };
    for (const Case& c : cases) {
        // Each case needs a new gauge, because showParticleSuccess leaves the particles active and
        // the inactive check would fail on a reused one.
        HeaderGauge* gauge = HeaderGauge::create(c.type);
        ASSERT_NE(gauge, nullptr);
        scene->addChild(gauge);
        EXPECT_FALSE(gauge->getParticleBar()->isActive());
        gauge->setPercent(c.percent);
        EXPECT_FLOAT_EQ(gauge->getLoadingBar()->getPercent(), c.bar) << c.type << " " << c.percent;
        EXPECT_EQ(gauge->getCenterHeart()->isVisible(), c.heart);
        gauge->showParticleSuccess();
        EXPECT_TRUE(gauge->getParticleBar()->isActive());
    }
}

TEST_F(WidgetsTest, BadgeNumbersMarksAndShift) {
    IconNoti* badge = IconNoti::create(IconNoti::kTypeNoti);
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge);
    // Read before any number is set, so every expected shift is measured from the untouched
    // position.
    const float x = badge->getTextDegital()->getPositionX();
    struct Case {
        int n;
        bool visible;
        float shift;
    };
    // Numbers with a digit 1 move the text 2 to the left. 41 directly after 14 proves that the
    // shift does not add up, and 23 proves that it is taken back. Zero hides the badge, yet its
    // text still becomes "0".
    const Case cases[] = {{0, false, 0}, {14, true, -2}, {41, true, -2}, {23, true, 0}, {1, true, -2}};
    for (const Case& c : cases) {
        badge->setNumber(c.n);
        EXPECT_EQ(badge->getCsbNode()->isVisible(), c.visible) << c.n;
        EXPECT_EQ(badge->getTextDegital()->getString(), std::to_string(c.n));
        EXPECT_FLOAT_EQ(badge->getTextDegital()->getPositionX(), x + c.shift) << c.n;
    }
    badge->setNew(true);
    EXPECT_EQ(badge->getTextDegital()->getString(), "N");
    // The text changes even when the flag is false; the flag decides the visibility.
    badge->setPR(false);
    EXPECT_EQ(badge->getTextDegital()->getString(), "PR");
    EXPECT_FALSE(badge->getCsbNode()->isVisible());
    badge->setExclamation(true);
    EXPECT_EQ(badge->getTextDegital()->getString(), "!");
    badge->setWaitForAnswer(true);
    // 76 of 255 is about 30 percent opaque.
    EXPECT_EQ(badge->getCsbNode()->getOpacity(), 76);
    EXPECT_TRUE(badge->getCsbNode()->isVisible());

    // The same setNew call writes the longer word on this type, where kTypeNoti shows "N".
    IconNoti* wide = IconNoti::create(IconNoti::kTypeNoti02);
    ASSERT_NE(wide, nullptr);
    wide->setNew(true);
    EXPECT_EQ(wide->getTextDegital()->getString(), "NEW");
}

TEST_F(WidgetsTest, ArrowModesAndTheRotationThatStays) {
    IconArrow* arrow = IconArrow::create();
    scene->addChild(arrow);
    EXPECT_FALSE(arrow->getCsbNode()->isVisible());
    arrow->show(IconArrow::kModeLoopRotated);
    EXPECT_FLOAT_EQ(arrow->getCsbNode()->getRotation(), 90);
    // Swipe mode does not set the rotation back, so the 90 degrees of the earlier mode must still
    // be there.
    arrow->show(IconArrow::kModeSwipe);
    EXPECT_FLOAT_EQ(arrow->getCsbNode()->getRotation(), 90);
    EXPECT_TRUE(arrow->getCsbNode()->isVisible());
    runFor(0.5);
    // The swipe moves the arrow to the right; it repeats.
    EXPECT_GT(arrow->getCsbNode()->getChildByName("arrow")->getPositionX(), 30);
    runFor(3.0);
    // After 3.5 seconds in all, exactly one action is left: the swipe has neither ended nor piled
    // up further actions.
    EXPECT_EQ(arrow->getCsbNode()->getNumberOfRunningActions(), 1u);
    arrow->hide();
    EXPECT_FALSE(arrow->getCsbNode()->isVisible());
    EXPECT_EQ(arrow->getCsbNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(WidgetsTest, StoryIconRouteNumberAndClearedFrames) {
    struct Case {
        StageGroup group;
        StageClearedType cleared;
        const char* text;
        float x;
        bool mark;
    };
    // Group 4 shows "1" again but without the shift of group 1, so the position does not follow
    // from the text alone. The clear mark shows for both friend and love.
    const Case cases[] = {{kStageGroup1, kStageClearedTypeNone, "1", -2, false},
                          {kStageGroup2, kStageClearedTypeFriend, "2", 0, true},
                          {kStageGroup3, kStageClearedTypeLove, "3", 0, true},
                          {kStageGroup4, kStageClearedTypeNone, "1", 0, false}};
    for (const Case& c : cases) {
        IconStory* icon = IconStory::create(c.group, c.cleared);
        ASSERT_NE(icon, nullptr);
        scene->addChild(icon);
        frames(1);
        EXPECT_EQ(icon->getIconText()->getString(), c.text) << c.group;
        EXPECT_FLOAT_EQ(icon->getIconText()->getPositionX(), c.x) << c.group;
        EXPECT_EQ(icon->getCsbNode()->getChildByName("mark_clear")->isVisible(), c.mark) << c.group;
    }
    IconStory* icon = IconStory::create();
    scene->addChild(icon);
    // The cast passes a number that none of the cases above use, and the icon must start no action
    // for it.
    icon->setClearedType(static_cast<StageClearedType>(9));
    EXPECT_EQ(icon->getCsbNode()->getNumberOfRunningActions(), 0u);
}

TEST_F(WidgetsTest, PointsEffectStartsNextFrameAndCallsBackAtItsEnd) {
    PtGet* points = PtGet::create();
    ASSERT_NE(points, nullptr);
    scene->addChild(points);
    EXPECT_FALSE(points->getCsbNode()->isVisible());
    int done = 0;
    // The callback writes to a local by reference, so the effect has to finish before the test
    // body ends; the runs below see to that.
    points->show(1234, [&done] { ++done; });
    EXPECT_EQ(points->getTextNumbr()->getString(), "+1234");
    EXPECT_TRUE(points->getCsbNode()->isVisible());
    frames(1);
    EXPECT_EQ(done, 0);
    runFor(1.0); // 40 frames at 60 a second
    EXPECT_EQ(done, 1);
    // A second full run shows that the callback fires once and is not repeated.
    runFor(1.0);
    EXPECT_EQ(done, 1);
}

} // namespace
