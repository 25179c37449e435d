/*
 * Drives a heart through its entry, drag, sweep and throw at the character, and checks its timing,
 * size, sounds, swipe boxes and trail. Set-up puts the character and a hidden heart on the scene
 * and routes the heart's two callbacks into swipes and thrown. The callback for the end of a throw
 * also resets the heart, so that one heart serves several throws in a test. A throw begins with
 * startAnimation(), may go on with moves or scaleUp() and is let go by releasing the press.
 */
#include "Element/Main/Heart.h"
#include "Element/Main/CharaSD.h"
#include "Element/Main/SimpleThrow.h"
#include "engine/Director.h"
#include "engine/FiniteTimeAction.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "support/HomeTables.h"
#include "support/SceneTest.h"

namespace {

class HeartTest : public SceneTest {
protected:
    CharaSD* chara = nullptr;
    Heart* heart = nullptr;
    int thrown = 0;
    std::vector<engine::Rect> swipes;

    void prepareWorld() override { HomeTables::write(world); }

    void SetUp() override {
        SceneTest::SetUp();
        chara = CharaSD::create("sd_01.csb");
        ASSERT_NE(chara, nullptr);
        chara->setPosition(320, 615);
        scene->addChild(chara);
        heart = Heart::create(engine::Size(640, 1136), chara, {});
        ASSERT_NE(heart, nullptr);
        // Order 10 draws the heart in front of the character, which was added with the default
        // order.
        scene->addChild(heart, 10);
        heart->setSwipeCallback([this](const engine::Rect& box) { swipes.push_back(box); });
        heart->setThrowEndCallback([this](Heart* h) {
            ++thrown;
            // Without the reset the next case in a loop would start from the grown, already thrown
            // heart.
            h->reset();
        });
        frames(1);
    }

    // Shows the heart at a point and waits until it may sweep.
    void appearAt(const engine::Vec2& point) {
        heart->startAnimation(point);
        runFor(0.4);
        // A failed assertion leaves only this helper, not the test that called it. The 0.4 s are
        // more than the entry needs: the first test finds it over after two frames and 0.3 s.
        ASSERT_TRUE(heart->getCanScaleUp());
    }

    // Counts the heart's direct children that are particle systems loaded from a file with
    // "trajectory" in its name; other children and other particles are left out.
    int trails() const {
        int count = 0;
        for (engine::Node* child : heart->getChildren()) {
            auto* particles = dynamic_cast<engine::ParticleSystem*>(child);
            count += particles && particles->getFile().find("trajectory") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HeartTest, StartsHiddenAtHalfSizeAndAppearsOnThePointWithItsEntryFirst) {
    EXPECT_FALSE(heart->getWrapNode()->isVisible());
    EXPECT_FLOAT_EQ(heart->getWrapNode()->getScale(), 0.5f);
    // The size before scaling. At the starting scale of 0.5 the heart covers 112 x 92, which is
    // the swipe box the drag test expects.
    EXPECT_EQ(heart->getWrapNode()->getContentSize(), engine::Size(224, 184));
    EXPECT_FALSE(heart->getTouchArea()->isSwallowTouches());

    heart->startAnimation(engine::Vec2(200, 400));
    EXPECT_TRUE(heart->isActive());
    EXPECT_TRUE(heart->getWrapNode()->isVisible());
    EXPECT_EQ(heart->getWrapNode()->getPosition(), engine::Vec2(200, 400));
    EXPECT_FALSE(heart->getCanScaleUp());
    frames(2);
    EXPECT_FALSE(heart->getCanScaleUp()) << "sweeping waits for the entry";
    runFor(0.3);
    EXPECT_TRUE(heart->getCanScaleUp());
}

TEST_F(HeartTest, ThrowSoundAndFullTextureFollowTheSweptCount) {
    struct Case {
        int swept;
        const char* sound;
        bool full;
    };
    // From 0.5 in single-precision steps of 0.05: the fourth step passes 0.7, the tenth is exactly 1.0.
    const Case cases[] = {{0, "se_heart_1", false}, {3, "se_heart_1", false}, {4, "se_heart_2", false},
                          {9, "se_heart_2", false}, {10, "se_heart_2", true}, {12, "se_heart_2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swept);
        // Clears the recorded sounds, so the counts below belong to this case alone.
        engine::AudioEngine::getInstance()->clearCalls();
        appearAt(engine::Vec2(200, 400));
        for (int i = 0; i < c.swept; ++i) {
            heart->scaleUp();
        }
        runFor(0.3);
        // The scale stops at 1.0: after 12 steps it is the same as after 10. The exact comparison
        // is possible because the tenth step lands on 1.0 itself.
        EXPECT_EQ(heart->getWrapNode()->getScale() == 1.0f, c.swept >= 10);
        EXPECT_EQ(heart->isFullTexture(), c.full);
        EXPECT_EQ(heart->getHeartImage()->getPictureName(),
                  c.full ? Heart::kTextureFull : Heart::kTextureNormal);

        const int before = thrown;
        const int id = driver.pressAt(engine::Vec2(200, 400));
        release(id);
        // Letting go ends the active state and the sweeping at once, before the heart has begun to
        // fly.
        EXPECT_FALSE(heart->isActive());
        EXPECT_FALSE(heart->getCanScaleUp());
        runFor(0.25);
        EXPECT_EQ(effectsPlayed("se_heart"), 0) << "the heart waits 0.15 s, then flies 1/6 s";
        // Now 0.35 s after the release, past 0.15 + 0.167 = 0.317 s, so the throw sound and the
        // landing sound have each played once.
        runFor(0.1);
        EXPECT_EQ(effectsPlayed(c.sound), 1);
        EXPECT_EQ(effectsPlayed("se_heart"), 1);
        runFor(0.2);
        EXPECT_EQ(thrown, before + 1) << "the release animation's end hands the heart over";
        EXPECT_FALSE(heart->getWrapNode()->isVisible());
        EXPECT_FALSE(heart->isFullTexture());
    }
}

// A finger lifted in the frame of the tap: the entry that would start on the next frame must not stop the
// release, or the heart stays looping at the character and its items are never paid.
TEST_F(HeartTest, ReleasedInTheFrameOfTheTapItFliesAtOnce) {
    heart->startAnimation(engine::Vec2(200, 400));
    // Press and release follow each other with no frame between them, so the entry has not begun
    // when the heart is let go.
    release(driver.pressAt(engine::Vec2(200, 400)));
    runFor(0.6);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(effectsPlayed("se_heart_1"), 1);
    EXPECT_FALSE(heart->getWrapNode()->isVisible());
    // The entry that was still waiting must not switch sweeping on after the throw.
    EXPECT_FALSE(heart->getCanScaleUp());
}

TEST_F(HeartTest, DragFollowsTheFingerAboveItAndSweepsOnlyOnceTheEntryHasPlayed) {
    heart->startAnimation(engine::Vec2(200, 400));
    const int id = driver.pressAt(engine::Vec2(200, 400));
    driver.moveTo(id, engine::Vec2(260, 420));
    // The heart is held a third of its height above the finger: 420 + 61.33 = 481.33.
    EXPECT_EQ(heart->getWrapNode()->getPosition(), engine::Vec2(260, 420 + 184.0f / 3));
    // The heart already follows the finger, but no swipe is reported while the entry has not
    // finished.
    EXPECT_TRUE(swipes.empty());

    runFor(0.4);
    driver.moveTo(id, engine::Vec2(300, 500));
    ASSERT_EQ(swipes.size(), 1u);
    // The box is centred on the heart, not on the finger, and has its scaled size: 224 x 0.5 = 112
    // by 184 x 0.5 = 92.
    const engine::Rect box = swipes[0];
    EXPECT_FLOAT_EQ(box.getMidX(), 300);
    EXPECT_FLOAT_EQ(box.getMidY(), 500 + 184.0f / 3);
    EXPECT_FLOAT_EQ(box.size.width, 112);
    EXPECT_FLOAT_EQ(box.size.height, 92);
    release(id);
    runFor(1);
    EXPECT_EQ(thrown, 1);
}

TEST_F(HeartTest, AnInactiveHeartIgnoresMovesAndReleases) {
    const engine::Vec2 before = heart->getWrapNode()->getPosition();
    const int id = driver.pressAt(engine::Vec2(200, 400));
    driver.moveTo(id, engine::Vec2(300, 500));
    EXPECT_TRUE(swipes.empty());
    release(id);
    runFor(1);
    EXPECT_EQ(thrown, 0);
    EXPECT_EQ(effectsPlayed("se_heart"), 0);
    EXPECT_FALSE(heart->getWrapNode()->isVisible());
    // The move to (300, 500) left the heart where it was; the difference is just the 61.33 by
    // which it is held above a finger.
    EXPECT_EQ(heart->getWrapNode()->getPosition(), before + engine::Vec2(0, 184.0f / 3))
        << "only the lift moved it";
}

TEST_F(HeartTest, TrailIsLeftOnlyWhileTheShownHeartMoves) {
    runFor(0.5);
    EXPECT_EQ(trails(), 0) << "hidden";
    heart->startAnimation(engine::Vec2(200, 400));
    runFor(0.1);
    // Being placed on the point counts as a move, so the appearance leaves one trail.
    EXPECT_EQ(trails(), 1);
    // The newest child is the trail that has just been added.
    auto* first = dynamic_cast<engine::ParticleSystem*>(heart->getChildren().back());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 10) << "20 at half size";
    EXPECT_FLOAT_EQ(first->getDuration(), 0.5f);
    EXPECT_EQ(first->getPosition(), engine::Vec2(200, 400));
    runFor(0.3);
    EXPECT_EQ(trails(), 1) << "standing still";
    // Moved directly, without a finger: the trail depends on the node's position, not on touches.
    heart->getWrapNode()->setPosition(250, 450);
    runFor(0.1);
    // Two, because the first trail has not removed itself yet.
    EXPECT_EQ(trails(), 2);
    runFor(1.5);
    EXPECT_EQ(trails(), 0) << "each trail removes itself when it has finished";
}

TEST_F(HeartTest, SimpleThrowEasesInOverItsDuration) {
    SimpleThrow* strategy = SimpleThrow::create(engine::Director::getInstance());
    ASSERT_NE(strategy, nullptr);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    // The duration of 1/6 s is five frames of 1/30 s, so two frames reach t = 2 / 5 = 0.4.
    node->runAction(strategy->throwAction(1.0f / 6, engine::Vec2(0, 0), engine::Vec2(100, -50)));
    frames(2); // t = 0.4
    // 0.4 to the fourth power is 0.0256, so the node has covered only 2.56 of 100 units: a slow
    // start that speeds up.
    EXPECT_NEAR(node->getPositionX(), 100 * 0.0256, 1e-3);
    // Three more frames complete the five, and the node must stand on the target in both
    // directions.
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -50, 1e-3);
}

} // namespace
