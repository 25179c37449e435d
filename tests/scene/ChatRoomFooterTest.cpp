/*
 * Tests the footer panel of the chat room, with its answer buttons, its sliding motion and its new
 * message strip, and the three-stage present effect. The footer fixture builds one footer with
 * three usable answers and records its button reports in pressed; the tests then switch input,
 * play the panel's motion or show a message, and check which taps still come through. The effect
 * has a fixture of its own, which stamps each reported event with the frame it came in. Most
 * expectations depend on elapsed time, so the order of taps, waits and checks matters.
 */
#include "Element/Chat/ChatRoomFooter.h"
#include "Element/Chat/ChatPresentGet.h"
#include "Element/Chat/ChatRoomNewMsg.h"
#include "engine/Button.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

class ChatRoomFooterTest : public SceneTest {
protected:
    ChatRoomFooter* footer = nullptr;
    std::vector<ChatRoomFooter::Btn> pressed;
    // Counts calls of the done callable handed to playInOutAnimation().
    int done = 0;

    // The base SetUp() comes first because scene is used below. The closed panel rests at y -260
    // inside the footer, so raising the footer by 400 puts the panel's origin at 140, where taps
    // can reach it. Three filled answers leave all the answer buttons usable unless a test changes
    // them.
    void SetUp() override {
        SceneTest::SetUp();
        footer = ChatRoomFooter::create();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use footer
        // without a null check.
        ASSERT_NE(footer, nullptr);
        footer->setName("footer");
        footer->setPositionY(400);
        footer->btnCallback = [this](ChatRoomFooter::Btn b) { pressed.push_back(b); };
        scene->addChild(footer);
        footer->setAnswer("はい", "いいえ", "E001");
    }
    void tapAndWait(const std::string& path) {
        tap(path);
        runFor(0.6);
    }
    ChatRoomNewMsg* strip() const { return footer->getNewMsg(); }
};

TEST_F(ChatRoomFooterTest, ShareWorksAlwaysAnswersAndTheOpenAreaOnlyWithInputOn) {
    // With input off, the open sprite is dimmed, the arrow is hidden, and of the three taps below
    // only share may be reported.
    footer->setAnswerEnabled(false);
    EXPECT_EQ(footer->getOpenBtnSprite()->getOpacity(), 76);
    EXPECT_FALSE(footer->getArrow()->isVisible());
    tapAndWait("footer//btn_01");
    tapAndWait("footer//touch_area");
    tapAndWait("footer//btn_share");
    EXPECT_EQ(pressed, (std::vector<ChatRoomFooter::Btn>{ChatRoomFooter::kBtnShare}));

    pressed.clear();
    footer->setAnswerEnabled(true);
    EXPECT_EQ(footer->getOpenBtnSprite()->getOpacity(), 255);
    EXPECT_TRUE(footer->getArrow()->isVisible());
    tapAndWait("footer//touch_area");
    tapAndWait("footer//btn_01");
    tapAndWait("footer//btn_02");
    tapAndWait("footer//btn_03");
    EXPECT_EQ(pressed,
              (std::vector<ChatRoomFooter::Btn>{ChatRoomFooter::kBtnOpen, ChatRoomFooter::kBtnAnswerA,
                                                ChatRoomFooter::kBtnAnswerB, ChatRoomFooter::kBtnAnswerC}));
}

TEST_F(ChatRoomFooterTest, AnEmptyAnswerGreysItsButtonOnly) {
    // E001 is an emoji code that setAnswer() converts for display. The empty second answer must
    // switch off btn_02 without touching its neighbours.
    footer->setAnswer("E001 ok", "", "#name さん");
    EXPECT_EQ(footer->getAnswerTextA()->getString(), "😂 ok");
    // The area is fixed, so a long answer wraps inside its button instead of widening the text.
    EXPECT_EQ(footer->getAnswerTextA()->getTextAreaSize(), engine::Size(540, 68));
    struct Case {
        const char* key;
        bool usable;
    };
    for (const Case& c : {Case{"btn_01", true}, Case{"btn_02", false}, Case{"btn_03", true}}) {
        engine::Button* button = footer->getButton(c.key);
        EXPECT_EQ(button->isEnabled(), c.usable) << c.key;
        EXPECT_EQ(button->isBright(), c.usable) << c.key;
        EXPECT_EQ(button->getOpacity(), c.usable ? 255 : 76) << c.key;
    }
    tapAndWait("footer//btn_02");
    tapAndWait("footer//btn_03");
    EXPECT_EQ(pressed, (std::vector<ChatRoomFooter::Btn>{ChatRoomFooter::kBtnAnswerC}));
}

// "in" is 16 frames at 60 a second; the arrow's 11.
TEST_F(ChatRoomFooterTest, InputIsOffWhileThePanelMoves) {
    footer->playInOutAnimation(true, false, [this] { ++done; });
    // The open flag changes as soon as the call is made, before a frame has run, while input stays
    // off until the motion has ended.
    EXPECT_TRUE(footer->getIsOpen());
    EXPECT_FALSE(footer->getIsInputEnabled());
    tap("footer//btn_01");
    // A step is 1/30 s, so five steps cover about 10 of the 16 animation frames and the panel is
    // still moving. The further 0.5 s is 30 animation frames, enough to finish.
    frames(5);
    EXPECT_FALSE(footer->getIsInputEnabled());
    EXPECT_EQ(done, 0);
    runFor(0.5);
    EXPECT_TRUE(footer->getIsInputEnabled());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(footer->getBG()->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(pressed.empty());

    // Closing runs through the same call, and a null done callable must be accepted.
    footer->playInOutAnimation(false, false, nullptr);
    runFor(0.5);
    EXPECT_FALSE(footer->getIsOpen());
    EXPECT_TRUE(footer->getIsInputEnabled());
    EXPECT_EQ(footer->getBG()->getPosition(), engine::Vec2(0, -260));
}

// With the arrow only the panel stays put, input comes back when the arrow ends and done is the room's.
TEST_F(ChatRoomFooterTest, ArrowOnlyLeavesThePanelAndTheDoneCallable) {
    footer->playInOutAnimation(true, true, [this] { ++done; });
    EXPECT_FALSE(footer->getIsInputEnabled());
    runFor(0.5);
    EXPECT_TRUE(footer->getIsInputEnabled());
    EXPECT_EQ(done, 0);
    // Still the closed position, although the first argument asked for opening: the second
    // argument limits the motion to the arrow.
    EXPECT_EQ(footer->getBG()->getPosition(), engine::Vec2(0, -260));
    auto* arrowSprite = footer->getArrow()->getChildByName("arrow");
    EXPECT_FLOAT_EQ(arrowSprite->getRotation(), 180);
}

TEST_F(ChatRoomFooterTest, NewMessageStripShowsTenSecondsAndRestartsOnTheNext) {
    EXPECT_FALSE(strip()->isVisible());
    // As a child of the panel the strip moves along with it, and its y is the panel's height, so
    // it sits on the panel's top edge.
    EXPECT_EQ(strip()->getParent(), footer->getBG());
    EXPECT_EQ(strip()->getPosition(), engine::Vec2(0, footer->getBG()->getContentSize().height));
    // Taken before a message is set: the text area must keep the layout's size whatever the
    // message length.
    const engine::Size box = strip()->getMsgText()->getContentSize();
    footer->showNewMsg("Sora", "E027 hi");
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(strip()->getMsgText()->getString(), "Sora : 💖 hi");
    EXPECT_EQ(strip()->getMsgText()->getTextAreaSize(), box);

    runFor(6.0);
    EXPECT_TRUE(strip()->isVisible());
    footer->showNewMsg("Kai", "again");
    EXPECT_EQ(strip()->getMsgText()->getString(), "Kai : again");
    runFor(8.0); // 14 s after the first: it would be gone without the restart
    EXPECT_TRUE(strip()->isVisible());
    // Now 11 s after the second message, past its own ten seconds.
    runFor(3.0);
    EXPECT_FALSE(strip()->isVisible());
    // Running out of time hides the strip without reporting a press.
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ChatRoomFooterTest, TappingTheStripHidesItAndReportsIt) {
    footer->showNewMsg("Sora", "hi");
    runFor(1.0);
    tap("footer//mask");
    EXPECT_FALSE(strip()->isVisible());
    EXPECT_EQ(pressed, (std::vector<ChatRoomFooter::Btn>{ChatRoomFooter::kBtnNewMsg}));
    // Twelve seconds is longer than the strip's ten, so a timer left over from before the tap
    // would have run out by now.
    runFor(12.0); // the dropped wait does not come back
    EXPECT_FALSE(strip()->isVisible());
}

class ChatPresentGetTest : public SceneTest {
protected:
    // Each event is stored with the value of the test's frame counter at the moment it was
    // reported.
    std::vector<std::pair<ChatPresentGet::AnimationEvent, int>> events;
};

// 0.7 s, then frames 0-5, 5-90 and 90-110 at 60 a second: events near frames 24, 66 and 76 of 30 a second.
TEST_F(ChatPresentGetTest, ThreeStagesReportInOrderWithTheirSounds) {
    ChatPresentGet* effect = ChatPresentGet::create();
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    int frame = 0;
    bool burst = false;
    // Captures frame by reference to read the loop's current count. The particle is checked inside
    // the callback because it must be active at the very moment stage two ends; burst then stays
    // true.
    effect->eventCallback = [this, &frame, &burst, effect](ChatPresentGet::AnimationEvent e) {
        events.push_back({e, frame});
        burst = burst || (e == ChatPresentGet::kEventStage2End && effect->getParticle()->isActive());
    };
    EXPECT_FALSE(effect->getParticle()->isActive());
    effect->playPresentGetAnimation();
    for (; frame < 100; ++frame) {
        frames(1);
        // Sixteen steps are about 0.53 s, still inside the 0.7 s lead-in, so the first sound must
        // not have played.
        if (frame == 15) {
            EXPECT_EQ(effectsPlayed("se_max_1"), 0);
        }
    }
    ASSERT_EQ(events.size(), 3u);
    // Worked out in steps of 1/30 s: 0.7 s is 21, frames 0-5 add 2.5, frames 5-90 add 42.5 and
    // frames 90-110 add 10, giving 23.5, 66 and 76. The tolerance of 2 absorbs rounding to whole
    // steps.
    const int expected[] = {24, 66, 76};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].first, i);
        EXPECT_NEAR(events[i].second, expected[i], 2) << i;
    }
    for (const char* sound : {"se_max_1", "se_max_2", "se_max_3"}) {
        EXPECT_EQ(effectsPlayed(sound), 1) << sound;
    }
    EXPECT_TRUE(burst); // the particle restarts with the third stage
}

} // namespace
