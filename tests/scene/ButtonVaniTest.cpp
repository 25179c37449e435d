/*
 * Plays simulated fingers on a two-button screen and checks which touch phases reach the callables
 * registered with ButtonVani. The press lock is static, so all buttons share it: a held button
 * silences the other, and the lock stays for half a second after the release. Setting up a screen
 * through initBtn() frees it. The callables write into one list, from which the tests count
 * phases; a test that taps more than once has to wait out the lock in between.
 */
#include "Framework/ButtonVani.h"
#include "Framework/ButtonVaniAdapter.h"
#include "engine/Button.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

using Type = ButtonVani::TouchEventType;

// A screen with two buttons, as a screen would take the adapter.
class TwoButtonScreen : public engine::Node, public ButtonVaniAdapter<int> {
public:
    ENGINE_CREATE_FUNC(TwoButtonScreen)
    bool init() override {
        // The names matter: tests find the buttons by paths such as "screen/btn_01", and the
        // adapter by "//btn_01".
        Node::init();
        setName("screen");
        for (auto [name, x] : {std::pair<const char*, float>{"btn_01", 160}, {"btn_02", 480}}) {
            engine::Button* button = engine::Button::create("images/btn_close.png");
            button->setName(name);
            button->setPosition(x, 500);
            button->setTouchEnabled(true);
            addChild(button);
        }
        return true;
    }
};

class ButtonVaniTest : public SceneTest {
protected:
    std::vector<std::string> heard; // "<key>:<phase>"
    TwoButtonScreen* screen = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        screen = addScreen();
    }

    // The keys must be added before callables are registered, since a key never added takes none.
    // The key is captured by value, as the loop variable is gone when a touch arrives.
    TwoButtonScreen* addScreen() {
        TwoButtonScreen* s = TwoButtonScreen::create();
        s->initBtn();
        for (int key : {1, 2}) {
            s->addBtnDefaultInfo(key, s, key == 1 ? "//btn_01" : "//btn_02", true);
            s->registerBtnFunc(key, [this, key](engine::Ref*, Type type) {
                heard.push_back(std::to_string(key) + ":" + std::to_string(static_cast<int>(type)));
            });
        }
        scene->addChild(s);
        return s;
    }

    // Phase 2 is ENDED. In the same numbering 0 is the start of a press and 3 a cancel.
    int ended(int key) const { return count(std::to_string(key) + ":2"); }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& h : heard) {
            n += h == what ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ButtonVaniTest, SecondFingerOnAnotherButtonIsIgnoredWhileTheFirstIsHeld) {
    const int first = press("screen/btn_01");
    const int second = press("screen/btn_02");
    EXPECT_EQ(count("2:0"), 0);
    // Lifting the ignored finger must leave the first hold alone, so that button 1 still gets its
    // own end.
    release(second);
    EXPECT_EQ(ended(2), 0);
    release(first);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:0", "1:2"}));
    EXPECT_EQ(effectsPlayed("se_01_tap"), 1);
}

TEST_F(ButtonVaniTest, NoButtonReactsFor05SecondsAfterARelease) {
    struct Case {
        double after;
        int reacts;
    };
    const Case cases[] = {{0.3, 0}, {0.6, 1}};
    for (const Case& c : cases) {
        heard.clear();
        ButtonVani::initBtn();
        ASSERT_TRUE(tap("screen/btn_01"));
        EXPECT_EQ(ended(1), 1);
        runFor(c.after);
        ASSERT_TRUE(tap("screen/btn_02"));
        EXPECT_EQ(ended(2), c.reacts) << c.after;
        // Longer than the half second, so the lock from this case's last tap has run out before
        // the next case.
        runFor(1.0);
    }
}

TEST_F(ButtonVaniTest, DragOffTheButtonCancelsSilentlyAndStillLocks) {
    const int touch = press("screen/btn_01");
    releaseOutside(touch);
    EXPECT_EQ(count("1:3"), 1);
    EXPECT_EQ(ended(1), 0);
    EXPECT_EQ(effectsPlayed("se_01_tap"), 0);
    EXPECT_FALSE(ButtonVani::isEnded());

    // The tap at 0.4 is still locked out and must not start the lock anew: otherwise it would last
    // until about 0.9 and the tap at 0.6 would fail too.
    runFor(0.4);
    tap("screen/btn_02");
    EXPECT_EQ(ended(2), 0);
    runFor(0.2);
    tap("screen/btn_02");
    EXPECT_EQ(ended(2), 1);
}

TEST_F(ButtonVaniTest, ClosedScreenLockIsFreedByTheNextSetUp) {
    tap("screen/btn_01");
    // The screen leaves the stage during the lock, still held (as an outgoing scene is): its delay never
    // fires, and nothing frees the lock.
    screen->retain();
    screen->removeFromParent();
    runFor(1.0);
    EXPECT_NE(ButtonVani::getPushID(), 0u);

    TwoButtonScreen* next = addScreen();
    // The old screen never freed the lock, so the zero can only come from setting up the new one.
    EXPECT_EQ(ButtonVani::getPushID(), 0u);
    heard.clear();
    tap("screen/btn_02");
    EXPECT_EQ(ended(2), 1);
    EXPECT_TRUE(next->hasButton(2));
    screen->release();
}

TEST_F(ButtonVaniTest, RegisteringAKeyAgainKeepsTheButtonAndDropsItsCallables) {
    ButtonVani* before = screen->getButtonVani(1);
    screen->addBtnDefaultInfo(1, screen, "//btn_01", true);
    EXPECT_EQ(screen->getButtonVani(1), before);
    // Adding the key again clears the sound along with the callables, which is why the tap below
    // is silent as well.
    EXPECT_EQ(before->getPushSE(), "");

    tap("screen/btn_01");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(effectsPlayed("se_01_tap"), 0);

    // A key never added takes nothing.
    screen->registerBtnFuncEnded(9, [this](engine::Ref*, Type) { heard.push_back("9"); });
    EXPECT_FALSE(screen->hasButton(9));
    EXPECT_EQ(screen->getButtonVani(9), nullptr);
    EXPECT_EQ(screen->getButton(9), nullptr);
}

TEST_F(ButtonVaniTest, MissingButtonNameAttachesNothing) {
    screen->addBtnDefaultInfo(3, screen, "//btn_99", true);
    screen->registerBtnFuncEnded(3, [this](engine::Ref*, Type) { heard.push_back("3"); });
    // The key is entered even though no button was found, so hasButton() alone doesn't mean that
    // getButton() gives one.
    EXPECT_TRUE(screen->hasButton(3));
    EXPECT_EQ(screen->getButton(3), nullptr);
    EXPECT_FALSE(tap("screen/btn_99"));
}

TEST_F(ButtonVaniTest, PressEffectDimsAndLowersThenReturnsExactly) {
    engine::Button* button = screen->getButton(1);
    ASSERT_NE(button, nullptr);
    // Three rounds show that the effect doesn't add up: each press goes from 255 to 127 and from
    // 500 to 490, and each release returns to the start values. The wait lets the lock run out.
    for (int i = 0; i < 3; ++i) {
        const int touch = press("screen/btn_01");
        EXPECT_EQ(button->getOpacity(), 127);
        EXPECT_FLOAT_EQ(button->getPositionY(), 490);
        release(touch);
        EXPECT_EQ(button->getOpacity(), 255);
        EXPECT_FLOAT_EQ(button->getPositionY(), 500);
        runFor(0.6);
    }
    EXPECT_EQ(ended(1), 3);
}

// Only the ended phase is registered: one call per completed tap, and the sound with it.
TEST_F(ButtonVaniTest, EndedOnlyHandlerRunsOncePerTap) {
    // Drops the fixture's callables for key 1, leaving just the one registered next. That
    // registration also brings back the tap sound.
    screen->addBtnDefaultInfo(1, screen, "//btn_01", true);
    int taps = 0;
    screen->registerBtnFuncEnded(1, [&taps](engine::Ref*, Type type) {
        EXPECT_EQ(type, Type::ENDED);
        ++taps;
    });
    tap("screen/btn_01");
    runFor(0.6);
    tap("screen/btn_01");
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(effectsPlayed("se_01_tap"), 2);
}

} // namespace
