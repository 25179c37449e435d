/*
 * Drives a real talk window inside a test scene and checks what a player would see and hear: text
 * pages, speaker plate, window animations, the start hint and the buttons. The fixture fills the
 * character tables, adds a fresh window to the scene and offers counters that the window's
 * callables raise. A test sets words or asks for an animation, advances time with frames or
 * runFor, taps nodes by path, then reads the lines, the timeline and the counters. Results that
 * depend on an animation can be checked only after time has been advanced.
 */
#include "Element/Talk/TalkWindow.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

std::string wide(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "あ";
    }
    return out;
}

class TalkWindowPartTest : public SceneTest {
protected:
    TalkWindow* window = nullptr;
    int taps = 0, skips = 0, backs = 0, shown = 0;

    void prepareWorld() override {
        world.table("chara", {"charaId", "charaType", "image_real", "image_real_ED"},
                    {{"1", "0", "real_01", "real_01_ed"}});
        world.table("word_chara", {"charaId", "name"}, {{"1", "Ren"}});
    }

    void SetUp() override {
        player["userName"] = "Aki";
        SceneTest::SetUp();
        window = TalkWindow::create();
        window->setName("talk_window");
        window->setPosition(0, 100);
        scene->addChild(window);
    }

    static TalkDetailDTO row(const std::string& word, int gender, const std::string& imageReal = "") {
        TalkDetailDTO r;
        r.word = word;
        r.gender = gender;
        r.image_real = imageReal;
        return r;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (engine::Text* line : window->getLines()) {
            out.push_back(line->getString());
        }
        return out;
    }
    // The cast gives null when the action with tag 1000 is missing or is no TimelineAction, and
    // the callers use the result unchecked, so the layout must already carry its timeline.
    engine::TimelineAction* timeline() const {
        return dynamic_cast<engine::TimelineAction*>(window->getLayout()->getActionByTag(1000));
    }
    int startOf(const char* animation) const { return timeline()->getAnimationInfo(animation).start; }
    void touchWindow() { tap("//window_touch"); }
    void callbacks() {
        window->tapCallback = [this] { ++taps; };
        window->skipCallback = [this] { ++skips; };
        window->backCallback = [this] { ++backs; };
    }
};

// Every touch on the layer sounds; only an enabled window with a tap callable goes on.
TEST_F(TalkWindowPartTest, TouchSoundsAlwaysAndAdvancesOnlyWhenEnabled) {
    struct Case {
        bool callback;
        bool enabled;
        int taps;
    };
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    // Not reset with taps, because effectsPlayed counts from the start of the test: the three
    // touches must read 1, 2 and 3.
    int sounds = 0;
    for (const Case& c : cases) {
        taps = 0;
        window->tapCallback = c.callback ? std::function<void()>([this] { ++taps; }) : nullptr;
        window->setTouchEnable(c.enabled);
        touchWindow();
        EXPECT_EQ(effectsPlayed("se_btn_re"), ++sounds) << c.callback << c.enabled;
        EXPECT_EQ(taps, c.taps) << c.callback << c.enabled;
    }
    // The layer is above the window: its lower edge sits on the window frame.
    EXPECT_EQ(window->getWindowTouch()->getContentSize().height, 1136 - 300);
    EXPECT_FALSE(window->getWindowTouch()->isSwallowTouches());
}

// Twenty wide characters fill a line; three word lines under the name plate make a page.
TEST_F(TalkWindowPartTest, EachFurtherPageTakesOneTapBeforeTheTapCallable) {
    callbacks();
    // 140 characters make seven lines, so the pages hold 3, 3 and 1. Two taps turn pages and the
    // third reaches tapCallback. The first two pages read the same, so it is the short last page
    // that proves the first tap moved on.
    window->setWords(row(wide(20 * 7), 1), "Guide", [this] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Guide", wide(20), wide(20), wide(20)}));
    touchWindow();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Guide", wide(20), wide(20), wide(20)}));
    EXPECT_EQ(taps, 0);
    touchWindow();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Guide", wide(20), "", ""}));
    EXPECT_EQ(taps, 0);
    touchWindow();
    EXPECT_EQ(taps, 1);
}

// The portrait's character names the speaker; without a portrait entry the given name does.
TEST_F(TalkWindowPartTest, SpeakerComesFromThePortraitWhenItHasAName) {
    struct Case {
        const char* imageReal;
        const char* plate;
    };
    const Case cases[] = {{"real_01", "Ren"}, {"real_01_ed", "Ren"}, {"real_99", "Guide"}, {"", "Guide"}};
    for (const Case& c : cases) {
        window->setWords(row("こんにちは", 1, c.imageReal), "Guide", nullptr);
        EXPECT_EQ(lines()[0], c.plate) << c.imageReal;
    }
    // An empty line clears the window and never reports it shown.
    window->setWords(row("", 1), "Guide", [this] { ++shown; });
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", "", ""}));
    // A full second passes so that a late call of the callable would also be caught.
    runFor(1.0);
    EXPECT_EQ(shown, 0);
}

// Lines of the same window family show at once; a change to or from the quiz window plays "out", then
// the window's other "in", and only then shows.
TEST_F(TalkWindowPartTest, QuizWindowChangesPlayOutAndTheOtherIn) {
    struct Case {
        int gender;
        const char* in; // null: shown at once
    };
    // The order matters, since each row starts from the window the row before left: 2 to 5 enters
    // the quiz window, 5 to 5 stays, 5 to 3 leaves it. The first row shows at once on a fresh
    // window.
    const Case cases[] = {{1, nullptr}, {2, nullptr}, {5, "quiz_in"}, {5, nullptr}, {3, "in"}, {4, nullptr}};
    for (const Case& c : cases) {
        shown = 0;
        window->setWords(row("本文", c.gender), "", [this] { ++shown; });
        if (!c.in) {
            EXPECT_EQ(shown, 1) << c.gender;
            EXPECT_EQ(window->getWindowType(), c.gender);
            continue;
        }
        EXPECT_EQ(shown, 0) << c.gender;
        EXPECT_EQ(timeline()->getCurrentFrame(), startOf("out")) << c.gender;
        frames(1);
        EXPECT_EQ(timeline()->getEndFrame(), timeline()->getAnimationInfo("out").end);
        // 14 / 60 is about 0.23 s, so after 0.3 s the next animation has begun but not ended. The
        // window type has changed by then, while the callable still waits.
        runFor(0.3); // "out" is 14 frames of 60 per second
        EXPECT_EQ(timeline()->getStartFrame(), startOf(c.in)) << c.gender;
        EXPECT_EQ(shown, 0) << c.gender;
        EXPECT_EQ(window->getWindowType(), c.gender);
        runFor(0.5);
        EXPECT_EQ(shown, 1) << c.gender;
    }
}

TEST_F(TalkWindowPartTest, TapStartWaitsWithTheHintAndTheWindowAnimationEndsIt) {
    callbacks();
    window->playTapStart();
    EXPECT_TRUE(window->getLayout()->isVisible());
    EXPECT_TRUE(window->getTapStart()->isVisible());
    EXPECT_FALSE(window->getIconTap()->isVisible());
    EXPECT_FALSE(window->getWindowTouch()->isTouchEnabled());
    EXPECT_FALSE(window->getButton(TalkWindow::kBtnSkip)->isEnabled());
    EXPECT_FALSE(window->getButton(TalkWindow::kBtnBack)->isEnabled());
    EXPECT_EQ(timeline()->getCurrentFrame(), 0);
    runFor(0.5);
    EXPECT_EQ(window->getTapStart()->getNumberOfRunningActions(), 1u);
    touchWindow();
    EXPECT_EQ(taps, 0);

    int done = 0;
    window->playInAnimation(false, [&done] { ++done; });
    // Hiding the hint and stopping its action happen inside the call, before any frame runs; touch
    // stays off until the animation has ended.
    EXPECT_FALSE(window->getTapStart()->isVisible());
    EXPECT_EQ(window->getTapStart()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(window->getWindowTouch()->isTouchEnabled());
    runFor(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(window->getWindowTouch()->isTouchEnabled());

    window->playNoWindow();
    EXPECT_FALSE(window->getLayout()->isVisible());
    EXPECT_FALSE(window->getWindowTouch()->isTouchEnabled());
}

// A second request in the same frame plays the later animation and runs the later callable only.
TEST_F(TalkWindowPartTest, LastWindowAnimationAskedInAFrameWins) {
    // No frame passes between the two requests, so the second replaces the first, whose callable
    // is dropped, not run late.
    int first = 0, second = 0;
    window->playInAnimation(false, [&first] { ++first; });
    window->playOutAnimation([&second] { ++second; });
    runFor(0.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(timeline()->getStartFrame(), startOf("out"));
}

TEST_F(TalkWindowPartTest, SkipAndBackButtonsCallTheirCallables) {
    tap("//btn_skip"); // no callables yet: nothing happens
    // Outlasts the lock that a button release starts. The lock is shared: a release of skip also
    // blocks the back button.
    runFor(0.6);
    callbacks();
    tap("//btn_skip");
    EXPECT_EQ(skips, 1);
    tap("//btn_back"); // within the lock after a release
    EXPECT_EQ(backs, 0);
    runFor(0.6);
    tap("//btn_back");
    EXPECT_EQ(backs, 1);
    // Four taps but three sounds: the first counts although it had no callable, the one inside the
    // lock does not.
    EXPECT_EQ(effectsPlayed("se_01_tap"), 3);

    runFor(0.6);
    window->setButtonEnable(false);
    tap("//btn_skip");
    EXPECT_EQ(skips, 1);
    window->setButtonEnable(true);
    window->setVisibleBtnPrev(false);
    EXPECT_FALSE(window->getButton(TalkWindow::kBtnBack)->isVisible());
    // No wait is needed here, because the tap on the disabled button started no lock.
    tap("//btn_skip");
    EXPECT_EQ(skips, 2);
}

} // namespace
