/*
 * Runs a panel with two answer buttons in a scene and checks what it reports, when, and what it
 * shows and plays on the way. A test fills a row of data, passes it to open, which wires the
 * callbacks and starts the opening animation, then runs time forward, taps and reads the collected
 * tags. The quiz form counts down and plays a mark before it closes, while the story form closes
 * straight from the press. A tag arrives only after the closing animation, so time has to be run
 * past it before the list is read.
 */
#include "Element/Talk/TalkAnswer.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <vector>

namespace {

class TalkAnswerTest : public SceneTest {
protected:
    std::vector<int> answers;
    int backs = 0;
    int shown = 0;

    // The fraction lets the countdown test tell cutting from rounding: 10.9 has to give a limit of
    // 10, not 11.
    void prepareWorld() override { world.setting({{"quizTimeOut", "10.9"}}); }

    // Gives a text question whose right answer is A, that is btn_01. It is returned by value, so a
    // test can change its own copy, which it must do before open, where the panel is created from
    // it.
    static TalkDetailDTO row(TalkDetailDTO::kTalkScene scene, const char* answer = "A") {
        TalkDetailDTO r;
        r.talkScene = scene;
        r.choiceType = "T";
        r.choice_a = "はい";
        r.choice_b = "いいえ";
        r.answer = answer;
        return r;
    }
    TalkAnswer* open(const TalkDetailDTO& r) {
        TalkAnswer* panel = TalkAnswer::create(r);
        // The tap paths in the tests start from this name.
        panel->setName("answer");
        panel->answerCallback = [this](TalkAnswer::kBtnTag tag) { answers.push_back(tag); };
        scene->addChild(panel);
        panel->show([this] { ++shown; });
        return panel;
    }
    engine::Button* button(const char* name) const { return find<engine::Button>(std::string("//") + name); }
};

// A limit of 10.9 s counts 10 s in tenths; the clock sounds every other tenth; at 0 the time-up mark plays,
// and 1.5 s after it the panel closes with tag 2.
TEST_F(TalkAnswerTest, CountdownRunsTenSecondsThenAnswersTimeUp) {
    TalkAnswer* panel = open(row(TalkDetailDTO::kTalkSceneQuiz));
    EXPECT_EQ(panel->getTimeLimit(), 10);
    // It is enough that one of the two is hidden: the progress ring must not be seen before the
    // opening has played.
    EXPECT_FALSE(panel->getLayout()->isVisible() && panel->getProgress()->isVisible());
    frames(1);
    EXPECT_EQ(effectsPlayed("question"), 1);
    runFor(0.3); // "in" is 15 frames of 60 per second
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(panel->getProgress()->isVisible());
    EXPECT_EQ(panel->getProgress()->getPercentage(), 0);

    runFor(1.0);
    // One second of ten is used up, so 9.0 remain and the ring shows the used share, 1 / 10 = 10
    // %.
    EXPECT_FLOAT_EQ(panel->getTimeLeft(), 9.0f);
    EXPECT_FLOAT_EQ(panel->getProgress()->getPercentage(), 10.0f);
    // Ten tenths have gone by with a sound on every other one, which makes 5; the full 100 tenths
    // make the 50 checked below.
    EXPECT_EQ(effectsPlayed("clock-hand2"), 5);

    // Brings the count to 9.9 s. With a tenth left the panel must still take a press, and the next
    // 0.1 s ends that.
    runFor(8.9);
    EXPECT_TRUE(panel->isAccepting());
    EXPECT_FALSE(find("//timeup")->isVisible());
    runFor(0.1);
    EXPECT_FALSE(panel->isAccepting());
    EXPECT_FLOAT_EQ(panel->getProgress()->getPercentage(), 100.0f);
    EXPECT_EQ(effectsPlayed("clock-hand2"), 50);
    EXPECT_TRUE(find("//timeup")->isVisible());
    EXPECT_FALSE(button("btn_01")->isEnabled());
    frames(1);
    EXPECT_EQ(effectsPlayed("incorrect1"), 1);
    runFor(0.5 + 1.4); // the mark's 30 frames, then all but the last tenth of the wait
    EXPECT_TRUE(answers.empty());
    runFor(0.2);
    EXPECT_TRUE(answers.empty()); // "out" plays first
    runFor(0.5);
    EXPECT_EQ(answers, std::vector<int>{TalkAnswer::kBtnTagTimeUp});
    EXPECT_FALSE(panel->getLayout()->isVisible());
    // Longer than the whole limit, so a countdown still running would show as a second answer or
    // as more clock sounds.
    runFor(15);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(effectsPlayed("clock-hand2"), 50);
}

// The mark starts 0.5 s after the press and the tag follows 1.0 s after the mark, then "out".
TEST_F(TalkAnswerTest, QuizAnswerMarksThenReportsItsTag) {
    struct Case {
        const char* answer;
        const char* press;
        int tag;
        const char* mark;
        const char* sound;
    };
    // The tag tells which button was pressed, not whether it was right: btn_02 gives 1 both as the
    // right answer B and as a wrong one when A is right. The row's answer decides only the mark
    // and the sound.
    const Case cases[] = {
        {"A", "btn_01", 0, "succes", "correct1"}, {"B", "btn_02", 1, "succes", "correct1"},
        {"A", "btn_02", 1, "miss", "incorrect1"}, {"B", "btn_01", 0, "miss", "incorrect1"},
        {"", "btn_02", 1, "succes", "correct1"},
    };
    for (const Case& c : cases) {
        answers.clear();
        // The recorded calls outlive a panel. Without this the second case would count the
        // correct1 of the first one as well.
        engine::AudioEngine::getInstance()->clearCalls();
        TalkAnswer* panel = open(row(TalkDetailDTO::kTalkSceneQuiz, c.answer));
        tap(std::string("answer//") + c.press); // still opening: the buttons are off
        runFor(0.6);
        EXPECT_TRUE(panel->isAccepting()) << c.answer << c.press;
        tap(std::string("answer//") + c.press);
        EXPECT_FALSE(panel->isAccepting());
        // Taken right after the press and compared again at the end, to show that the countdown
        // has stopped for good.
        const float left = panel->getTimeLeft();
        EXPECT_EQ(button(c.press)->getOpacity(), 255);
        EXPECT_EQ(button(std::string(c.press) == "btn_01" ? "btn_02" : "btn_01")->getOpacity(), 76);
        engine::Node* mark = panel->getLayout()->getChildByPath(std::string("//") + c.press + "/" + c.mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible()) << c.answer << c.press;
        // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s delay, so a sound that
        // comes too early fails as well as one that is missing.
        runFor(0.4);
        EXPECT_EQ(effectsPlayed(c.sound), 0) << c.answer << c.press;
        runFor(0.2);
        EXPECT_EQ(effectsPlayed(c.sound), 1) << c.answer << c.press;
        runFor(0.4 + 0.9); // the mark's 20 frames, then all but the last tenth of the wait
        EXPECT_TRUE(answers.empty()) << c.answer << c.press;
        runFor(0.8);
        EXPECT_EQ(answers, std::vector<int>{c.tag}) << c.answer << c.press;
        // The panel stops counting once answered.
        EXPECT_FLOAT_EQ(panel->getTimeLeft(), left);
        // The next case opens a panel under the same name, so this one has to go or the tap paths
        // would match two.
        panel->removeFromParent();
        runFor(0.6);
    }
}

TEST_F(TalkAnswerTest, SecondPressAfterTheFirstDoesNothing) {
    TalkAnswer* panel = open(row(TalkDetailDTO::kTalkSceneQuiz));
    runFor(0.6);
    tap("answer//btn_01");
    runFor(0.6);
    tap("answer//btn_02");
    runFor(5);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(panel->isHiding());
    // Calls the panel directly, past the disabled buttons, so it is the panel's own state that has
    // to refuse the tag. That state stays on after the first tag has been reported.
    panel->pushCommon(TalkAnswer::kBtnTagB); // closing already: ignored
    runFor(1);
    EXPECT_EQ(answers.size(), 1u);
}

// The story form reports the press as soon as "out" has played; no mark, no countdown, no sound.
TEST_F(TalkAnswerTest, StoryFormReportsAtOnceAndColoursEarlierChoices) {
    TalkDetailDTO r = row(TalkDetailDTO::kTalkSceneStory);
    r.isSelect_b = true;
    TalkAnswer* panel = open(r);
    EXPECT_EQ(panel->getLayoutPath(), TalkAnswer::kStoryFile);
    // The story form has no progress ring at all, so code that handles both forms has to check for
    // null.
    EXPECT_EQ(panel->getProgress(), nullptr);
    EXPECT_EQ(find<engine::Text>("//btn_01/text")->getString(), "はい");
    EXPECT_EQ(find<engine::Text>("//btn_02/text")->getTextColor(), engine::Color3B(255, 67, 120));
    EXPECT_NE(find<engine::Text>("//btn_01/text")->getTextColor(), engine::Color3B(255, 67, 120));
    runFor(0.6);
    EXPECT_EQ(effectsPlayed("question"), 0);
    tap("answer//btn_02");
    // True straight after the tap, with no time run: the story form does not wait for a mark.
    EXPECT_TRUE(panel->isHiding());
    runFor(0.6);
    EXPECT_EQ(answers, std::vector<int>{1});
}

// An album replay enables only the options chosen before.
TEST_F(TalkAnswerTest, AlbumReplayEnablesOnlyEarlierChoices) {
    TalkDetailDTO r = row(TalkDetailDTO::kTalkSceneAlbum);
    // The same flags that colour a choice in the story form decide here whether a button works at
    // all.
    r.isSelect_a = true;
    r.isSelect_b = false;
    open(r);
    runFor(0.6);
    EXPECT_TRUE(button("btn_01")->isEnabled());
    EXPECT_EQ(button("btn_01")->getOpacity(), 255);
    EXPECT_FALSE(button("btn_02")->isEnabled());
    EXPECT_EQ(button("btn_02")->getOpacity(), 76);
    tap("answer//btn_02");
    runFor(1);
    EXPECT_TRUE(answers.empty());
}

TEST_F(TalkAnswerTest, BackButtonClosesWithTheBackCallable) {
    TalkAnswer* panel = open(row(TalkDetailDTO::kTalkSceneStory));
    // Added after the panel has been shown. Its callable takes the place of the answer callback:
    // backs goes up and no tag is reported.
    panel->addPrevBtn([this] { ++backs; });
    runFor(0.6);
    tap("answer/popup_story/popup/btn_back");
    // The button disappears with the press, but its callable has to wait for the closing
    // animation.
    EXPECT_FALSE(button("btn_back")->isVisible());
    runFor(0.6);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(panel->getLayout()->isVisible());
}

// Pictures sit in the middle of "pic", shrunk to its width when larger.
TEST_F(TalkAnswerTest, PictureOptionsFitTheirFrame) {
    TalkDetailDTO r = row(TalkDetailDTO::kTalkSceneQuiz);
    r.choiceType = "P";
    r.choice_a = "quiz_sample_01.png"; // 300 x 200 in a frame 200 wide
    r.choice_b = "missing.png";        // the 64 x 64 placeholder
    open(r);
    auto* a = dynamic_cast<engine::Sprite*>(find("//btn_01/pic")->getChildren().at(0));
    auto* b = dynamic_cast<engine::Sprite*>(find("//btn_02/pic")->getChildren().at(0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // 300 is wider than the frame's 200, so the scale is 200 / 300, about 0.67. The placeholder's
    // 64 fits already and is not enlarged, so its scale stays 1.
    EXPECT_FLOAT_EQ(a->getScale(), 200.0f / 300.0f);
    EXPECT_EQ(a->getPosition(), engine::Vec2(100, 100));
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
}

TEST_F(TalkAnswerTest, ClosingThePanelEndsTheClockSounds) {
    TalkAnswer* panel = open(row(TalkDetailDTO::kTalkSceneQuiz));
    runFor(1);
    // Counted beforehand so that only the call caused by the removal matters. The countdown is
    // still running at this point.
    const size_t before = engine::AudioEngine::getInstance()->callsTo("pauseAllEffects").size();
    panel->removeFromParent();
    frames(1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->callsTo("pauseAllEffects").size(), before + 1);
}

} // namespace
