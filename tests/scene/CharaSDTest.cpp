/*
 * Plays the figure in a running scene and checks how taps, strokes and direct calls change its
 * body animation, speech balloon and stroke counter. CharaSDTest writes the line tables, creates
 * the figure and starts its idle loop; the tests then act on it, let frames or seconds pass, and
 * read the result through playing(), balloonShown() and balloonText(). Time matters throughout: an
 * open balloon holds back new taps, so the tests wait until it has closed before they expect the
 * next reaction.
 */
#include "Element/Main/CharaSD.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/HomeTables.h"
#include "support/SceneTest.h"

#include <cstdlib>

namespace {

class CharaSDTest : public SceneTest {
protected:
    // prepareWorld writes these to the world's tables, so a derived fixture has to change them
    // before it calls the base version.
    HomeTables::Lines lines;
    CharaSD* chara = nullptr;

    void prepareWorld() override { HomeTables::write(world, lines); }

    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed makes draws from the drand48 family repeat from run to run.
        srand48(7);
        chara = CharaSD::create("sd_01.csb");
        ASSERT_NE(chara, nullptr);
        chara->setPosition(320, 615);
        scene->addChild(chara);
        chara->resetAnimation();
        frames(1);
    }

    // Looks the timeline up by its tag on each call, so no pointer is kept across an animation
    // change. Null when no action has the tag.
    engine::TimelineAction* body() const {
        return dynamic_cast<engine::TimelineAction*>(
            chara->getBodyNode()->getActionByTag(CharaSD::kBodyTimelineTag));
    }

    // The body animation that plays now, "" when none.
    std::string playing() const {
        engine::TimelineAction* timeline = body();
        if (!timeline || !timeline->isPlaying()) {
            return "";
        }
        // The timeline is matched to a name by its frame range: both the start and the end frame
        // must agree. "?" means that something plays whose range fits none of these four.
        for (const char* name : {"loop", "tap", "get", "swipe"}) {
            const auto info = timeline->getAnimationInfo(name);
            if (info.start == timeline->getStartFrame() && info.end == timeline->getEndFrame()) {
                return name;
            }
        }
        return "?";
    }

    bool balloonShown() const { return chara->getSpeechNode()->isVisible(); }
    std::string balloonText() const { return chara->getSpeechTextNode()->getString(); }

    // A finger moved over the figure, then lifted off it.
    void stroke() {
        const int id = press("//colision");
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_NE(id, 0);
        moveBy(id, engine::Vec2(8, 0));
        releaseOutside(id);
    }
};

class CharaSDWithoutCareLinesTest : public CharaSDTest {
protected:
    void prepareWorld() override {
        // Cleared before the base class writes the tables; afterwards it would have no effect on
        // them.
        lines.care.clear();
        CharaSDTest::prepareWorld();
    }
};

TEST_F(CharaSDTest, BuildsFromTheBodyLayoutWithAHiddenBalloonAboveTheTouchArea) {
    EXPECT_EQ(chara->getCsbFilePath(), "csb/lirra/chara_sd/res/sd_01.csb");
    EXPECT_EQ(chara->getContentSize(), engine::Size(300, 420));
    EXPECT_TRUE(find("//colision")->isVisible()) << "the layout hides it; the figure shows it";
    EXPECT_FALSE(balloonShown());
    EXPECT_EQ(balloonText(), "");
    EXPECT_EQ(chara->getSpeechNode()->getPosition(), engine::Vec2(150, 340));
    EXPECT_TRUE(chara->isWordAllowed());
    EXPECT_TRUE(chara->isStrokeAllowed());
    // The counter starts at 1, not 0, which is why the very first stroke line needs two strokes
    // and the later ones three.
    EXPECT_EQ(chara->getStrokeCount(), 1);
    EXPECT_EQ(CharaSD::create("missing.csb"), nullptr);
}

TEST_F(CharaSDTest, IdleLoopRunsFourTimesFasterDuringAFever) {
    struct Step {
        void (*call)(CharaSD*);
        float speed;
        const char* animation;
    };
    // The steps build on each other: the receive animation takes the speed that the fever state
    // left, 2.0 while the fever runs and 0.5 once it has stopped.
    const Step steps[] = {{[](CharaSD* c) { c->resetAnimation(); }, 0.5f, "loop"},
                          {[](CharaSD* c) { c->playFeverAnimation(); }, 2.0f, "loop"},
                          {[](CharaSD* c) { c->showRecieveAnimation(); }, 2.0f, "get"},
                          {[](CharaSD* c) { c->stopFeverAnimation(); }, 0.5f, "loop"},
                          {[](CharaSD* c) { c->showRecieveAnimation(); }, 0.5f, "get"}};
    for (const Step& s : steps) {
        s.call(chara);
        frames(1);
        ASSERT_NE(body(), nullptr);
        EXPECT_FLOAT_EQ(body()->getTimeSpeed(), s.speed) << s.animation;
        EXPECT_EQ(playing(), s.animation);
        // Starting an animation has to replace the old timeline; two running at once would both
        // drive the same nodes.
        EXPECT_EQ(chara->getBodyNode()->getNumberOfRunningActions(), 1u) << "the body runs one timeline";
    }
    // "get" is 19 frames: at half speed it ends after 0.63 s and the loop comes back.
    runFor(0.7);
    EXPECT_EQ(playing(), "loop");
}

TEST_F(CharaSDTest, TapShowsATapLineAndIgnoresTapsUntilTheBalloonHasClosed) {
    ASSERT_TRUE(tap("//colision"));
    EXPECT_TRUE(balloonShown());
    EXPECT_EQ(balloonText(), "tap line");
    EXPECT_EQ(playing(), "tap");
    EXPECT_EQ(effectsPlayed("se_stroke"), 1);
    EXPECT_FALSE(chara->isWordAllowed());

    runFor(1.0);
    ASSERT_TRUE(tap("//colision"));
    EXPECT_EQ(effectsPlayed("se_stroke"), 1) << "a tap while the line shows does nothing";
    EXPECT_TRUE(balloonShown());

    // Two seconds after the balloon came in it goes out (0.15 s) and hides.
    runFor(1.3);
    // About 2.3 s have passed since the first tap, more than 2 + 0.15 s. Had the ignored tap
    // restarted the wait, the balloon would still be open here.
    EXPECT_FALSE(balloonShown());
    EXPECT_TRUE(chara->isWordAllowed());
    EXPECT_EQ(playing(), "loop");
    ASSERT_TRUE(tap("//colision"));
    EXPECT_EQ(effectsPlayed("se_stroke"), 2);
    EXPECT_TRUE(balloonShown());
}

TEST_F(CharaSDTest, StrokeLineComesOnTheSecondStrokeAndThenWhenTheCounterStandsAtTwo) {
    // Each stroke: the seconds waited after it, whether the stroke line came, the counter afterwards.
    struct Step {
        double wait;
        bool line;
        int count;
    };
    // The line comes when the counter stands at 2 as the stroke begins. From the starting 1: 1 to
    // 2 without a line, 2 to 3 with the line and then 0, 0 to 1, 1 to 2, and 2 to 3 with the line
    // again. Steps with a line wait 1.5 s so that the balloon can close and reset the counter.
    const Step steps[] = {
        {1.0, false, 2}, {1.5, true, 0}, // the swipe ends first (3), then the closing line sets 0
        {1.0, false, 1}, {1.0, false, 2}, {1.5, true, 0},
    };
    int strokes = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++strokes);
        stroke();
        EXPECT_EQ(playing(), "swipe");
        EXPECT_FALSE(chara->isStrokeAllowed());
        EXPECT_FALSE(chara->isWordAllowed());
        frames(1);
        EXPECT_EQ(balloonShown(), s.line);
        if (s.line) {
            EXPECT_EQ(balloonText(), "stroke line");
        }
        runFor(s.wait);
        EXPECT_FALSE(balloonShown());
        EXPECT_EQ(chara->getStrokeCount(), s.count);
        EXPECT_TRUE(chara->isStrokeAllowed());
        EXPECT_TRUE(chara->isWordAllowed());
    }
    EXPECT_EQ(effectsPlayed("se_stroke"), 5);
    // A second move during a stroke starts nothing.
    const int id = press("//colision");
    moveBy(id, engine::Vec2(8, 0));
    moveBy(id, engine::Vec2(8, 0));
    releaseOutside(id);
    EXPECT_EQ(effectsPlayed("se_stroke"), 6);
}

TEST_F(CharaSDTest, CareAndFeverEndLinesReplaceWhatTheBalloonShows) {
    ASSERT_TRUE(tap("//colision"));
    frames(3);
    ASSERT_EQ(balloonText(), "tap line");
    chara->showCareWord();
    EXPECT_EQ(balloonText(), "care line") << "the care line doesn't wait for the tap line";
    EXPECT_EQ(effectsPlayed("se_stroke"), 1) << "no tap animation with the care line";

    chara->showFeverEndWord();
    EXPECT_EQ(balloonText(), "fever over");
    runFor(3);
    EXPECT_FALSE(balloonShown());
    EXPECT_TRUE(chara->isWordAllowed());
    chara->showFeverEndWord();
    EXPECT_EQ(playing(), "tap") << "the fever-end line comes with the tap reaction";
    // Two fever-end calls raised the count by one only: the first came while the care line was
    // open, the second with the balloon closed.
    EXPECT_EQ(effectsPlayed("se_stroke"), 2);
}

TEST_F(CharaSDWithoutCareLinesTest, ACharacterWithoutCareLinesSkipsTheCareLine) {
    chara->showCareWord();
    frames(2);
    EXPECT_FALSE(balloonShown());
    EXPECT_TRUE(chara->isWordAllowed());
    ASSERT_TRUE(tap("//colision"));
    chara->showCareWord();
    // If the skipped care line reset this flag, the figure would take new taps while the tap line
    // is still open.
    EXPECT_FALSE(chara->isWordAllowed()) << "the tap line's flag stays as it was";
    EXPECT_EQ(balloonText(), "tap line");
}

// Every line is drawn equally often, the last one included.
TEST_F(CharaSDTest, BalloonDrawsEveryLineAndKeepsTheTextForAnEmptyList) {
    // No frame passes between the calls, so the text must be set within showBaloon itself. With
    // 300 draws from three lines each is expected about 100 times; the bound of 60 leaves room for
    // chance, while a line that is left out fails the size check.
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        chara->showBaloon({"a", "b", "c"}, 0.1f, nullptr);
        ++seen[balloonText()];
    }
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [line, count] : seen) {
        EXPECT_GT(count, 60) << line;
    }
    runFor(0.5);
    const std::string before = balloonText();
    int done = 0;
    // An empty list still opens the balloon with the old text and still runs the callback once.
    // The callback holds a reference to done, so the wait below has to end before the test does.
    chara->showBaloon({}, 0.5f, [&done] { ++done; });
    EXPECT_EQ(balloonText(), before);
    EXPECT_TRUE(balloonShown());
    runFor(1);
    EXPECT_EQ(done, 1);
}

} // namespace
