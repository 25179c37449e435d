/*
 * Checks the two faces of the chat header, the top page (group_01) and the room (group_02), along
 * with the button lock during animations and the movement of the heart bar. The fixture puts a
 * named header into the scene and collects what btnCallback reports in pressed, so a test can
 * compare the presses and their order. The animation tests look at the header right after a call,
 * while the lock holds, and again once enough time has passed for it to open.
 */
#include "Element/Chat/ChatHeader.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <cmath>
#include <vector>

namespace {

class ChatHeaderTest : public SceneTest {
protected:
    ChatHeader* header = nullptr;
    std::vector<ChatHeader::Btn> pressed;

    void SetUp() override {
        SceneTest::SetUp();
        header = ChatHeader::create();
        ASSERT_NE(header, nullptr);
        // The tap paths such as "header//btn_close" start from this name.
        header->setName("header");
        header->btnCallback = [this](ChatHeader::Btn b) { pressed.push_back(b); };
        scene->addChild(header);
    }
    bool visible(const std::string& name) const {
        return header->getCsbNode()->getChildByName(name)->isVisible();
    }
    bool enabled(const std::string& key) const { return header->getButton(key)->isEnabled(); }
    // Into a room and past the face change and the lock.
    void enterRoom(bool showHeart, float percent) {
        header->playEnterRoomAnimation("Sora", showHeart, percent);
        runFor(0.8);
    }
};

TEST_F(ChatHeaderTest, StartsOnTheTopPageWithItsButtonsOnly) {
    EXPECT_TRUE(visible("group_01"));
    EXPECT_FALSE(visible("group_02"));
    EXPECT_EQ(header->getMode(), 0);
    EXPECT_TRUE(enabled("btn_wall"));
    EXPECT_TRUE(enabled("btn_close"));
    // A button on the hidden face is disabled as well as out of sight, and the face change below
    // swaps both states.
    EXPECT_FALSE(enabled("btn_back"));
    header->setTitle("トーク");
    EXPECT_EQ(header->getTitleText()->getString(), "トーク");

    tap("header//btn_close");
    runFor(0.6);
    tap("header//btn_wall");
    EXPECT_EQ(pressed, (std::vector<ChatHeader::Btn>{ChatHeader::kBtnClose, ChatHeader::kBtnWall}));
    EXPECT_EQ(effectsPlayed("se_01_tap"), 2);
}

TEST_F(ChatHeaderTest, FaceChangeLocksEveryButtonUntilAFrameAfterItEnds) {
    header->playEnterRoomAnimation("Sora", true, 40);
    EXPECT_EQ(header->getCsbNode()->getChildByPath<engine::Text>("//name")->getString(), "Sora");
    EXPECT_FLOAT_EQ(header->getHeartBar()->getPercent(), 40);
    EXPECT_EQ(header->getMode(), 1);
    // Name, gauge and mode are already the room's at this point, although the face change has only
    // begun; the buttons are locked from the call itself.
    EXPECT_FALSE(header->isButtonsEnabled());
    frames(3); // "talk_messe" still plays
    tap("header//btn_back");
    EXPECT_TRUE(pressed.empty());
    runFor(0.6);
    EXPECT_TRUE(header->isButtonsEnabled());
    EXPECT_FALSE(visible("group_01"));
    EXPECT_TRUE(visible("group_02"));
    EXPECT_FALSE(enabled("btn_close"));
    EXPECT_TRUE(enabled("btn_back"));
    tap("header//btn_back");
    EXPECT_EQ(pressed, (std::vector<ChatHeader::Btn>{ChatHeader::kBtnBack}));

    runFor(0.6);
    header->playBackToListAnimation();
    runFor(0.8);
    EXPECT_EQ(header->getLastAnimation(), "messe_talk");
    EXPECT_TRUE(visible("group_01"));
    EXPECT_FALSE(visible("group_02"));
    EXPECT_TRUE(enabled("btn_wall"));
    EXPECT_FALSE(enabled("btn_back"));
}

TEST_F(ChatHeaderTest, RoomWhoseGaugeCannotGrowKeepsTheBarHidden) {
    header->playEnterRoomAnimation("Kai", false, 70);
    // The first pass looks right after the call, the second 0.8 s later, so the bar must stay
    // hidden both during the face change and after it.
    for (bool shownNow : {true, false}) {
        EXPECT_FALSE(header->getHeartBar()->isVisible()) << shownNow;
        EXPECT_FALSE(header->getHeartBaseSprite()->isVisible());
        EXPECT_FALSE(header->getHeartFlash()->isVisible());
        runFor(0.8);
    }
    EXPECT_FLOAT_EQ(header->getHeartBar()->getPercent(), 0); // not set for a hidden bar
}

// The bar steps evenly to the new gauge in half a second and ends exactly on it.
TEST_F(ChatHeaderTest, AnswerResultMovesTheBarByItsTimeline) {
    struct Case {
        float start;
        float gauge;
        ChatRoomAnswerResult result;
        const char* animation; // "" when nothing plays
    };
    // Two cases play nothing: a good answer that leaves the gauge at 50, and no result, where the
    // bar stays at 30 although the gauge passed in is 60.
    const Case cases[] = {
        {50, 50, kChatRoomAnswerResultGood, ""},   {80, 50, kChatRoomAnswerResultBad, "down"},
        {20, 45, kChatRoomAnswerResultGood, "up"}, {10, 100, kChatRoomAnswerResultGreat, "up_big"},
        {30, 60, kChatRoomAnswerResultNone, ""},
    };
    enterRoom(true, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        header->setHeartBarPercent(c.start);
        // The header is shared by the cases, so when nothing plays the last animation is still the
        // one from an earlier case, not an empty name.
        const std::string before = header->getLastAnimation();
        header->playAnswerResultAnimation(c.result, c.gauge);
        if (*c.animation == '\0') {
            EXPECT_EQ(header->getLastAnimation(), before);
            EXPECT_TRUE(header->isButtonsEnabled());
            runFor(0.6);
            EXPECT_FLOAT_EQ(header->getHeartBar()->getPercent(), c.start);
            continue;
        }
        EXPECT_EQ(header->getLastAnimation(), c.animation);
        EXPECT_FALSE(header->isButtonsEnabled());
        // The step carries the direction. From 80 to 50 it is -30 / kGaugeSteps, and dividing a
        // falling bar's change by it gives a positive number, so the checks below serve both
        // directions.
        const float step = (c.gauge - c.start) / ChatHeader::kGaugeSteps;
        float last = c.start;
        for (int f = 0; f < 14; ++f) {
            frames(1);
            const float now = header->getHeartBar()->getPercent();
            const float steps = (now - c.start) / step;
            // The bar may only stand on whole steps; a smooth tween would give fractions here.
            EXPECT_NEAR(steps, std::round(steps), 1e-3) << now;
            EXPECT_GE((now - last) / step, 0);
            last = now;
        }
        EXPECT_NE(header->getHeartBar()->getPercent(), c.gauge); // still on its way after 14 frames
        runFor(0.6);
        // An exact comparison on purpose: adding up float steps can end slightly off the gauge, so
        // the bar has to be set to the gauge value at the end.
        EXPECT_EQ(header->getHeartBar()->getPercent(), c.gauge);
        EXPECT_TRUE(header->isButtonsEnabled());
    }
}

} // namespace
