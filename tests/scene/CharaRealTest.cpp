#include "Element/Talk/CharaReal.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "support/EngineTest.h"

#include <deque>
#include <string>
#include <vector>

namespace {

class CharaRealTest : public EngineTest {
protected:
    engine::Scene* scene = nullptr;
    int started = 0;
    std::vector<engine::Vec2> touches;

    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath("csb/lirra/chara_real/res/");
        scene = engine::Scene::create();
        runScene(scene);
    }

    CharaReal* portrait(const std::string& path = "real_01") {
        CharaReal* chara = CharaReal::create(path);
        chara->setName("chara");
        scene->addChild(chara);
        return chara;
    }

    static int start(const engine::TimelineAction* timeline, const char* name) {
        return timeline->getAnimationInfo(name).start;
    }
    bool eyesShownClosed() const {
        return find("//eye_close")->isVisible() && !find("//eye_open")->isVisible();
    }
};

TEST_F(CharaRealTest, EyeLayoutIsTheLongestPrefixThatHasOne) {
    struct Case {
        const char* path;
        const char* eye;
    };
    const Case cases[] = {
        {"real_01", "real_01_eye.csb"},
        {"real_01_2", "real_01_eye.csb"}, // "real_01_" has none, "real_01" has
        {"real_019", "real_01_eye.csb"},
        {"csb/lirra/chara_real/res/real_01", "csb/lirra/chara_real/res/real_01_eye.csb"},
        {"nothing", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharaReal::findEyeCsbFilePath(c.path), c.eye) << c.path;
    }
    // Without a body or eye layout the portrait still stands and takes faces.
    CharaReal* missing = portrait("nothing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getBodyNode(), nullptr);
    missing->setFace(3, false, 50, false, false);
    missing->eyeClose();
    missing->toggleFace();
    runFor(0.5);
    EXPECT_TRUE(log.contains("nothing"));
}

TEST_F(CharaRealTest, BlushFollowsThePercentExceptOnTheLoveChanceFace) {
    CharaReal* chara = portrait();
    ASSERT_NE(chara->getFaceRed(), nullptr);
    EXPECT_EQ(chara->getFaceRed()->getOpacity(), 0);
    struct Case {
        int face;
        int percent;
        bool keep;
        int before;
        int after;
    };
    const Case cases[] = {
        {3, 100, false, 0, 255}, {3, 1, false, 0, 2},    {3, 50, false, 0, 127},  {3, 0, false, 200, 0},
        {3, 101, false, 200, 0}, {3, -5, false, 200, 0}, {8, 0, false, 200, 200}, {8, 40, false, 200, 102},
        {3, 100, true, 10, 10},  {0, 0, false, 90, 0},
    };
    for (const Case& c : cases) {
        chara->getFaceRed()->setOpacity(static_cast<uint8_t>(c.before));
        chara->setFace(c.face, false, c.percent, c.keep, false);
        EXPECT_EQ(chara->getFaceRed()->getOpacity(), c.after) << c.face << " " << c.percent;
    }
}

// A face change holds the face's first frame, plays it on the next frame and only then allows blinks;
// the same face again only resets the eyes and allows blinks at once.
TEST_F(CharaRealTest, SameFaceKeepsTheBodyAnimationUnlessForced) {
    CharaReal* chara = portrait();
    chara->setFace(3, false, 0, false, false);
    engine::TimelineAction* body = chara->getBodyTimeline();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(chara->getCurrentAnimationName(), "03");
    EXPECT_EQ(body->getCurrentFrame(), start(body, "03"));
    EXPECT_FALSE(body->isPlaying());
    EXPECT_FALSE(chara->isBlinkEnabled());
    frames(1);
    EXPECT_TRUE(body->isPlaying());
    EXPECT_FALSE(chara->isBlinkEnabled());
    runFor(0.5);
    EXPECT_TRUE(chara->isBlinkEnabled());
    const int settled = body->getCurrentFrame();
    EXPECT_EQ(settled, body->getAnimationInfo("03").end);

    chara->setFace(3, false, 0, false, false);
    EXPECT_TRUE(chara->isBlinkEnabled());
    frames(1);
    EXPECT_EQ(body->getCurrentFrame(), settled);
    EXPECT_FALSE(body->isPlaying());

    chara->setFace(0, false, 0, false, true);
    EXPECT_EQ(chara->getCurrentFace(), 3);
    EXPECT_EQ(body->getCurrentFrame(), start(body, "03"));
    EXPECT_FALSE(chara->isBlinkEnabled());

    // Above 11 nothing changes.
    chara->setFace(12, true, 0, false, true);
    EXPECT_EQ(chara->getCurrentFace(), 3);
    EXPECT_FALSE(chara->isEyesClosed());
}

TEST_F(CharaRealTest, ClosedEyesHoldFiveFramesInOnBothLayoutsAndStopBlinking) {
    CharaReal* chara = portrait();
    chara->setFace(4, false, 0, false, false);
    runFor(0.5);
    ASSERT_TRUE(chara->isBlinkEnabled());

    chara->setFace(4, true, 0, false, false);
    engine::TimelineAction* body = chara->getBodyTimeline();
    engine::TimelineAction* eye = chara->getEyeTimeline();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(body->getCurrentFrame(), start(body, "04") + 5);
    EXPECT_EQ(eye->getCurrentFrame(), start(eye, "04") + 5);
    EXPECT_FALSE(chara->isBlinkEnabled());
    runFor(1.0);
    EXPECT_EQ(body->getCurrentFrame(), start(body, "04") + 5); // the face never plays on
    EXPECT_TRUE(eyesShownClosed());
    for (int i = 0; i < 5; ++i) {
        chara->eyeClose();
    }
    EXPECT_EQ(chara->getBlinksPending(), -1);
    EXPECT_EQ(chara->getBlinkThreshold(), 5);

    // Opening them again plays the face and allows blinks once it has played.
    chara->setFace(4, false, 0, false, false);
    EXPECT_FALSE(eyesShownClosed());
    runFor(0.5);
    EXPECT_TRUE(chara->isBlinkEnabled());
}

// A face the layout lacks shows face 1's animation on both layouts.
TEST_F(CharaRealTest, MissingFaceFallsBackToTheFirstAnimation) {
    CharaReal* chara = portrait("real_01_2");
    chara->setFace(10, true, 0, false, false);
    EXPECT_EQ(chara->getCurrentFace(), 10);
    EXPECT_EQ(chara->getCurrentAnimationName(), "01");
    EXPECT_EQ(chara->getBodyTimeline()->getCurrentFrame(), 5);
}

TEST_F(CharaRealTest, BlinkPlanFollowsItsDraws) {
    struct Case {
        int threshold;
        std::vector<double> draws;
        int nextThreshold;
        int count;
        float speed;
    };
    const Case cases[] = {
        {5, {0.49}, 3, 0, 1.0f},                  // 4 < 5: no blink, the threshold falls
        {-1, {0.0, 0.95, 0.1, 0.0}, 10, 1, 0.5f}, // a slow single blink
        {5, {0.5, 0.15, 0.0}, 10, 2, 0.8f},       // m = 1: two blinks
        {5, {0.5, 0.05, 0.99}, 10, 2, 1.0f},
        {5, {1.0, 1.0, 1.0, 1.0}, 10, 1, 1.1f},  // random 1: 10 mod 11, k 5, speed 3 + 8
        {10, {0.95}, 8, 0, 1.0f},                // after a blink only a 10 passes
        {10, {1.0, 0.3, 0.3, 0.4}, 10, 1, 0.6f}, // k 1: slow
        {10, {1.0, 0.3, 0.5, 0.4}, 10, 1, 0.9f}, // k 2: fast
    };
    for (const Case& c : cases) {
        std::deque<double> draws(c.draws.begin(), c.draws.end());
        const CharaReal::BlinkPlan plan = CharaReal::planBlink(c.threshold, [&draws] {
            const double d = draws.empty() ? 0.0 : draws.front();
            if (!draws.empty()) {
                draws.pop_front();
            }
            return d;
        });
        EXPECT_EQ(plan.threshold, c.nextThreshold) << c.threshold << " " << c.draws[0];
        EXPECT_EQ(plan.count, c.count) << c.threshold << " " << c.draws[0];
        EXPECT_FLOAT_EQ(plan.speed, c.speed) << c.threshold << " " << c.draws[0];
        EXPECT_TRUE(draws.empty()) << c.threshold << " " << c.draws[0];
    }
}

// Three idle decisions bring the threshold from 5 below 0, so the fourth blinks whatever it draws; the
// sequence then ends with the eyes open and blinks allowed again.
TEST_F(CharaRealTest, IdleDecisionsEndInABlinkSequence) {
    CharaReal* chara = portrait();
    chara->setFace(2, false, 0, false, false);
    chara->eyeClose(); // not yet: the face is still starting
    EXPECT_EQ(chara->getBlinkThreshold(), 5);
    runFor(0.5);
    int decisions = 0;
    while (chara->getBlinksPending() < 0 && decisions < 4) {
        chara->eyeClose();
        ++decisions;
    }
    ASSERT_GT(chara->getBlinksPending(), 0);
    EXPECT_EQ(chara->getBlinkThreshold(), 10);
    const float speed = chara->getBlinkSpeed();
    EXPECT_GE(speed, 0.5f);
    EXPECT_LE(speed, 1.1f);
    EXPECT_FLOAT_EQ(chara->getEyeTimeline()->getTimeSpeed(), speed);
    chara->eyeClose(); // a sequence runs: no new decision
    EXPECT_EQ(chara->getBlinkThreshold(), 10);

    runFor(1.0); // two blinks of 10 frames at 0.5 at most take 40 frames of 60 per second
    EXPECT_EQ(chara->getBlinksPending(), -1);
    EXPECT_TRUE(chara->isBlinkEnabled());
    EXPECT_FALSE(eyesShownClosed());
    EXPECT_EQ(chara->getEyeTimeline()->getCurrentFrame(), start(chara->getEyeTimeline(), "02"));

    // Asked directly, two blinks count down one per eye animation.
    chara->playEyeCloseAnimation(2);
    EXPECT_EQ(chara->getBlinksPending(), 2);
    EXPECT_TRUE(chara->getEyeTimeline()->isPlaying());
    runFor(1.0);
    EXPECT_EQ(chara->getBlinksPending(), -1);
    // Closed eyes take no blink.
    chara->setFace(2, true, 0, false, false);
    chara->playEyeCloseAnimation(2);
    EXPECT_EQ(chara->getBlinksPending(), -1);
}

TEST_F(CharaRealTest, ToggleFaceWrapsAndSkipsWhatTheLayoutLacks) {
    struct Case {
        const char* path;
        int from;
        int to;
    };
    const Case cases[] = {
        {"real_01", 3, 4},   {"real_01", 11, 1},  {"real_01", 8, 9},   {"real_01", 10, 11},
        {"real_01_2", 7, 8}, {"real_01_2", 8, 1}, {"real_01_2", 9, 1}, {"real_01_2", 11, 1},
    };
    for (const Case& c : cases) {
        CharaReal* chara = portrait(c.path);
        chara->setFace(c.from, false, 0, false, false);
        chara->toggleFace();
        EXPECT_EQ(chara->getCurrentFace(), c.to) << c.path << " " << c.from;
        EXPECT_FALSE(chara->isEyesClosed());
        chara->removeFromParent();
    }
}

TEST_F(CharaRealTest, DarkTintsTheBody) {
    CharaReal* chara = portrait();
    chara->setDark(true);
    EXPECT_EQ(chara->getBodyNode()->getColor(), engine::Color3B(216, 213, 225));
    chara->setDark(false);
    EXPECT_EQ(chara->getBodyNode()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(chara->isSameCharaImage("real_01"));
    EXPECT_FALSE(chara->isSameCharaImage("real_01_2"));
}

// The love-chance face reports its start, ignores a new start during its first half, then plays its
// second half; a start after that restarts it.
TEST_F(CharaRealTest, LoveChanceFaceReportsEachStartOutsideItsFirstHalf) {
    CharaReal* chara = portrait();
    chara->setLoveChanceMode(true);
    chara->setLoveChanceFase([this] { ++started; });
    engine::TimelineAction* body = chara->getBodyTimeline();
    const auto love = body->getAnimationInfo("08");
    const int middle = love.start + (love.end - love.start) / 2;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(chara->isLoveChanceStarted());
    EXPECT_EQ(body->getCurrentFrame(), love.start);
    frames(1);
    EXPECT_TRUE(body->isPlaying());
    EXPECT_EQ(body->getEndFrame(), middle);

    chara->setLoveChanceFase([this] { ++started; });
    EXPECT_EQ(started, 1);
    frames(11); // 22 frames of 60 per second: past the middle
    EXPECT_FALSE(chara->isLoveChanceStarted());
    EXPECT_EQ(body->getStartFrame(), middle + 1);
    EXPECT_EQ(body->getEndFrame(), love.end);

    chara->setLoveChanceFase([this] { ++started; });
    EXPECT_EQ(started, 2);
    EXPECT_EQ(body->getCurrentFrame(), love.start);

    // Out of the mode the callable is dropped and face 8 plays as any face.
    runFor(1.0);
    chara->setLoveChanceMode(false);
    chara->setFace(8, false, 0, false, true);
    EXPECT_EQ(started, 2);
    frames(1);
    EXPECT_EQ(body->getEndFrame(), love.end);
    EXPECT_EQ(body->getStartFrame(), love.start);
}

TEST_F(CharaRealTest, TouchPanelsReportOneTouchAtATime) {
    CharaReal* chara = portrait();
    chara->addTouchPanel([this](const engine::Vec2& at) { touches.push_back(at); });
    // Sprites straight under "base" and those one level further down get a panel; deeper ones don't.
    EXPECT_NE(find("//body_01/touch_panel"), nullptr);
    EXPECT_NE(find("//face_01/touch_panel"), nullptr);
    EXPECT_NE(find("//face_red/touch_panel"), nullptr);
    EXPECT_EQ(find("//eye_open/touch_panel"), nullptr);

    tap("//body_01/touch_panel");
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 320, 1);
    EXPECT_NEAR(touches[0].y, 360, 1);

    const int held = press("//face_01/touch_panel");
    tap("//body_01/touch_panel");
    EXPECT_EQ(touches.size(), 2u); // the held touch was reported, the second one not
    release(held);
    tap("//body_01/touch_panel");
    EXPECT_EQ(touches.size(), 3u);

    chara->setTouchEnable(false);
    tap("//body_01/touch_panel");
    EXPECT_EQ(touches.size(), 3u);
}

} // namespace
