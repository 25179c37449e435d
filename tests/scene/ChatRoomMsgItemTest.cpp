/*
 * Checks how one chat message becomes a scene item: which layout its kind loads, how the balloon,
 * the time and the item's height follow the text or stamp, and how the read mark, the present card
 * and the icon react. The fixture's msg() and answer() build messages, add() puts the item into
 * the scene with recording callbacks, and text() reads a label back by its node name. Expected
 * sizes are computed from the sample layouts' measures, so the constants below must match those
 * layouts. The read mark tests also depend on the clock, which runFor() moves on.
 */
#include "Element/Chat/ChatRoomMsgItem.h"
#include "Element/IconArrow.h"
#include "Utils/KVUtil.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <string>
#include <vector>

namespace {

// The text layouts: a 24-point font (ASCII 12 wide, other characters 24, lines 28.8 high), a balloon
// 40 x 30 larger than its sample text, its top 110 below a 120-high layout.
constexpr float kLine = 28.8f;
constexpr float kMarginW = 40;
constexpr float kMarginH = 30;

class ChatRoomMsgItemTest : public SceneTest {
protected:
    // The messages passed to iconTapCallback, so a test can check that the item hands over the one
    // it was built from.
    std::vector<ChatRoomMsgItemDTO> tapped;
    int presents = 0;

    static ChatRoomMsgItemDTO msg(int type, const std::string& text = "") {
        ChatRoomMsgItemDTO m;
        m.msgItemType = type;
        m.msg = text;
        m.charaId = 2;
        m.charaName = "Sora";
        m.iconImage = "images/chat_icon_frame.png";
        // The extra 5 seconds show that the displayed time drops the seconds.
        m.lastMsgAt = GameWorld::kNoon + 3 * 60 + 5; // 12:03 in Tokyo
        return m;
    }
    // A message from the player. Result 1 selects the second entry of both lists, so the text kind
    // shows "いいよ" and the stamp kind uses s2.png. A readAt of 0 makes it read from the start.
    static ChatRoomMsgItemDTO answer(int type, long readAt) {
        ChatRoomMsgItemDTO m = msg(type);
        m.answerTexts = {"a", "いいよ", "no"};
        m.myStampImages = {"s1.png", "s2.png", "s3.png"};
        m.result = 1;
        m.readAt = readAt;
        return m;
    }
    // An unknown kind makes create() return null, which is passed on without touching the scene.
    // The name lets tap paths tell several items apart.
    ChatRoomMsgItem* add(const ChatRoomMsgItemDTO& m, const std::string& name = "item") {
        ChatRoomMsgItem* item = ChatRoomMsgItem::create(m);
        if (item) {
            item->setName(name);
            item->iconTapCallback = [this](const ChatRoomMsgItemDTO& d) { tapped.push_back(d); };
            item->presentCallback = [this] { ++presents; };
            scene->addChild(item);
        }
        return item;
    }
    static std::string text(ChatRoomMsgItem* item, const std::string& name) {
        auto* t = item->getCsbNode()->getChildByPath<engine::Text>("//" + name);
        return t ? t->getString() : "<none>";
    }
};

TEST_F(ChatRoomMsgItemTest, EachKindLoadsItsLayoutWithIconAndNameWhereItHasThem) {
    struct Case {
        int type;
        const char* file;
        bool icon;
        bool name;
    };
    // Several kinds share a layout: kMsgIgnore loads the same one as a character's words, and
    // kMsgPresentStamp the same one as a character's stamp.
    const Case cases[] = {
        {kMsgCharaWord, "chat_messe_contents_01.csb", true, false},
        {kMsgIgnore, "chat_messe_contents_01.csb", true, false},
        {kMsgCharaStamp, "chat_messe_contents_01_stamp.csb", true, false},
        {kMsgAnswerText, "chat_messe_contents_02.csb", false, false},
        {kMsgAnswerStamp, "chat_messe_contents_02_stamp.csb", false, false},
        {kMsgGroupWord, "chat_messe_contents_03.csb", true, true},
        {kMsgGroupStamp, "chat_messe_contents_03_stamp.csb", true, true},
        {kMsgPresent, "chat_messe_present.csb", false, false},
        {kMsgPresentStamp, "chat_messe_contents_01_stamp.csb", true, false},
    };
    for (const Case& c : cases) {
        // The fields of all kinds are filled at once, so the same message serves for any row.
        // Result 0 points at the single entry in each answer list.
        ChatRoomMsgItemDTO m = msg(c.type, "hi");
        m.answerTexts = {"x"};
        m.myStampImages = {"s.png"};
        m.result = 0;
        m.stampImage = "st.png";
        ChatRoomMsgItem* item = add(m);
        ASSERT_NE(item, nullptr) << c.type;
        EXPECT_EQ(item->getCsbPath(), std::string("csb/lirra/UI/res/") + c.file) << c.type;
        auto* icon = item->getCsbNode()->getChildByPath<engine::Sprite>("//icon_chat_menber");
        EXPECT_EQ(icon != nullptr, c.icon) << c.type;
        if (icon) {
            EXPECT_EQ(icon->getPictureName(), "images/chat_icon_frame.png");
        }
        // Compares two booleans, so it also fails when a kind that should have no name shows one.
        EXPECT_EQ(text(item, "name") == "Sora", c.name) << c.type;
        item->removeFromParent();
    }
}

// The balloon fits the widest line up to 330; measuring ends at the first line that reaches it.
TEST_F(ChatRoomMsgItemTest, BalloonFitsTheWidestLineAndWrapsAt330) {
    // Width is the text's width without the balloon's margin; lines is the count after wrapping.
    struct Case {
        std::string text;
        float width;
        int lines;
    };
    const std::string k21 = "一二三四五六七八九十一二三四五六七八九十一"; // 504 points
    const std::string l1 = "abcdefghij";                                  // 120 points
    // Five wide characters are 5 x 24 = 120. In "ab\n一二三" the second line wins with 72 over 24.
    // The 504-point line is capped at 330, which holds 13 characters (312 points), so 21
    // characters take two lines. The last row has 1 + 1 + 2 = 4 lines, and a long line must be
    // noticed even when it comes after shorter ones.
    const Case cases[] = {
        {"一二三四五", 120, 1},
        {"ab\n一二三", 72, 2},
        {k21, 330, 2},                      // 13 per line
        {k21 + "\nab", 330, 3},             // early long line
        {"ab\n" + l1 + "\n" + k21, 330, 4}, // the long line last
    };
    for (const Case& c : cases) {
        ChatRoomMsgItem* item = add(msg(kMsgCharaWord, c.text));
        ASSERT_NE(item, nullptr);
        auto* balloon = item->getCsbNode()->getChildByPath("//baloon");
        EXPECT_FLOAT_EQ(balloon->getContentSize().width, c.width + kMarginW) << c.text;
        EXPECT_FLOAT_EQ(balloon->getContentSize().height, c.lines * kLine + kMarginH) << c.text;
        // The balloon's top lies 10 under the layout's top, and 30 is left free below it. One line
        // makes a balloon of 58.8 and an item of 10 + 58.8 + 30 = 98.8.
        EXPECT_FLOAT_EQ(item->getContentSize().height, 120 + c.lines * kLine + kMarginH - 110 + 30) << c.text;
        // The layout hangs by its top left corner from the item's top edge, so a longer text
        // extends it downwards and the top stays in place.
        EXPECT_FLOAT_EQ(item->getCsbNode()->getPositionY(), item->getContentSize().height);
        EXPECT_EQ(item->getCsbNode()->getAnchorPoint(), engine::Vec2(0, 1));
        item->removeFromParent();
    }
}

// The character's time sits right of the balloon and the player's left of it, both at its bottom.
TEST_F(ChatRoomMsgItemTest, TimeFollowsTheBalloonsEdge) {
    // The widest line is 120, so the balloon is 160 wide against 88 in the sample layout, and the
    // time moves 72 to the right, from 211 to 283.
    ChatRoomMsgItem* his = add(msg(kMsgCharaWord, "一二三四五\n一"), "his");
    ChatRoomMsgItem* mine = add(answer(kMsgAnswerText, 0), "mine");
    ASSERT_TRUE(his && mine);
    // Sample layouts: the character's time at (211, 51.2), the player's at (514, 51.2).
    EXPECT_FLOAT_EQ(his->getReadAtText()->getPositionX(), 211 + (120 + kMarginW - 88));
    // Two lines make the balloon 87.6 high, 28.8 more than the sample's 58.8, so the time drops
    // from 51.2 to 22.4 to stay at the balloon's bottom.
    EXPECT_FLOAT_EQ(his->getReadAtText()->getPositionY(), 51.2f - (2 * kLine + kMarginH - 58.8f));
    EXPECT_EQ(his->getReadAtText()->getString(), "12:03");
    // "いいよ": 72 points on one line.
    EXPECT_FLOAT_EQ(mine->getReadAtText()->getPositionX(), 514 - (72 + kMarginW - 88));
    // One line has the sample's height, so y stays at 51.2. Only x changes: the balloon is 112
    // wide, 24 more than the sample, which takes the time from 514 to 490.
    EXPECT_FLOAT_EQ(mine->getReadAtText()->getPositionY(), 51.2f - (kLine + kMarginH - 58.8f));
    EXPECT_EQ(text(mine, "text"), "いいよ");
}

TEST_F(ChatRoomMsgItemTest, TextIsConvertedForDisplay) {
    // The doubled backslash puts a literal backslash and n into the message, as two characters.
    // Display must turn them into a real line break and E001 into its emoji.
    ChatRoomMsgItem* item = add(msg(kMsgCharaWord, "E001\\nok"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text(item, "text"), "😂\nok");
}

TEST_F(ChatRoomMsgItemTest, PlayersMessageGetsTheReadMarkWhenItsTimeComes) {
    const long now = KVUtil::TimeUtil::getNow();
    // These locals hide the fixture's text() helper, so this test reads its labels through
    // getReadAtText().
    ChatRoomMsgItem* text = add(answer(kMsgAnswerText, now + 3), "text");
    ChatRoomMsgItem* stamp = add(answer(kMsgAnswerStamp, now + 3), "stamp");
    ASSERT_TRUE(text && stamp);
    for (ChatRoomMsgItem* item : {text, stamp}) {
        EXPECT_EQ(item->getReadAtText()->getString(), "12:03");
        // An unread message waits on a timer under this key. The timer has to be gone once the
        // mark is set, as checked further down.
        EXPECT_TRUE(item->isScheduled(ChatRoomMsgItem::kReadTimerKey));
    }
    runFor(2.0);
    EXPECT_EQ(text->getReadAtText()->getString(), "12:03");
    // Four seconds in all, past the read time at 3; the check after 2 s was still too early.
    runFor(2.0);
    for (ChatRoomMsgItem* item : {text, stamp}) {
        EXPECT_EQ(item->getReadAtText()->getString(), "既読\n12:03");
        EXPECT_FALSE(item->isScheduled(ChatRoomMsgItem::kReadTimerKey));
    }
    text->showReadAt(); // the mark is never doubled
    EXPECT_EQ(text->getReadAtText()->getString(), "既読\n12:03");
}

TEST_F(ChatRoomMsgItemTest, MessageBuiltAfterItsReadTimeIsReadAtOnce) {
    const long now = KVUtil::TimeUtil::getNow();
    struct Case {
        int type;
        long readAt;
    };
    // A read time equal to now already counts as read, as do one in the past and the value 0.
    const Case cases[] = {{kMsgAnswerText, now}, {kMsgAnswerStamp, now - 60}, {kMsgAnswerText, 0}};
    for (const Case& c : cases) {
        ChatRoomMsgItem* item = add(answer(c.type, c.readAt));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getReadAtText()->getString(), "既読\n12:03") << c.type;
        EXPECT_FALSE(item->isScheduled(ChatRoomMsgItem::kReadTimerKey));
        item->removeFromParent();
    }
    // The character's messages never carry the mark.
    ChatRoomMsgItem* his = add(msg(kMsgCharaStamp));
    // This holds even with the default read time, since the mark belongs to the player's kinds.
    EXPECT_EQ(his->getReadAtText()->getString(), "12:03");
}

TEST_F(ChatRoomMsgItemTest, LeavingTheStageStopsTheReadCheck) {
    ChatRoomMsgItem* item = add(answer(kMsgAnswerText, KVUtil::TimeUtil::getNow() + 2));
    // Keeps the item alive after removal, when the scene gives up its reference, so its timer and
    // text can still be checked. The release() at the end balances it.
    item->retain();
    item->removeFromParent();
    EXPECT_FALSE(item->isScheduled(ChatRoomMsgItem::kReadTimerKey));
    // One second beyond the read time: with the timer stopped, the label stays without the mark.
    runFor(3.0);
    EXPECT_EQ(item->getReadAtText()->getString(), "12:03");
    item->release();
}

TEST_F(ChatRoomMsgItemTest, StampsComeFromTheStampFolderAndSizeTheItem) {
    ChatRoomMsgItemDTO his = msg(kMsgCharaStamp);
    // A character's stamp is named by stampImage, while the player's is picked from myStampImages
    // by result. Both file names get the stamp folder put in front.
    his.stampImage = "stamp_01.png";
    ChatRoomMsgItem* a = add(his, "a");
    ChatRoomMsgItem* b = add(answer(kMsgAnswerStamp, 0), "b");
    ASSERT_TRUE(a && b);
    auto* stampA = a->getCsbNode()->getChildByPath<engine::Sprite>("//stamp_sample");
    auto* stampB = b->getCsbNode()->getChildByPath<engine::Sprite>("//stamp_sample");
    EXPECT_EQ(stampA->getPictureName(), "csb/lirra/material/stamp/stamp_01.png");
    EXPECT_EQ(stampB->getPictureName(), "csb/lirra/material/stamp/s2.png");
    // Layout 180 high, the stamp's top at 170.
    EXPECT_FLOAT_EQ(a->getContentSize().height, 180 + stampA->getContentSize().height - 170 + 30);
}

TEST_F(ChatRoomMsgItemTest, PresentCardReactsOnlyWhileUnreceived) {
    ChatRoomMsgItemDTO fresh = msg(kMsgPresent, "プレゼントだよ");
    fresh.isPresentUnreceived = true;
    // The two cards differ only in this flag, so differences in label, button state and tap result
    // come from it.
    ChatRoomMsgItemDTO old = fresh;
    old.isPresentUnreceived = false;
    ChatRoomMsgItem* a = add(fresh, "fresh");
    ChatRoomMsgItem* b = add(old, "old");
    ASSERT_TRUE(a && b);
    b->setPositionY(500); // apart, so a tap on the greyed card can't fall through to the other
    // The present card has a fixed height, the layout's 220 plus 30, and does not grow with its
    // text.
    EXPECT_FLOAT_EQ(a->getContentSize().height, 220 + 30);
    EXPECT_EQ(text(a, "text"), "プレゼントだよ");
    EXPECT_EQ(text(a, "text_0"), "今すぐ使う");
    EXPECT_EQ(text(b, "text_0"), "受け取りました");
    auto* greyed = b->getButton(ChatRoomMsgItem::kPresentButton);
    EXPECT_FALSE(greyed->isEnabled());
    // Greyed less strongly than the buttons of the popups and the footer, which go down to 76.
    EXPECT_EQ(greyed->getOpacity(), 153);

    tap("fresh//btn_present");
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(effectsPlayed("se_01_tap"), 1);
    runFor(0.6);
    tap("old//btn_present");
    EXPECT_EQ(presents, 1);
}

TEST_F(ChatRoomMsgItemTest, IconTapHandsTheMessageOver) {
    ChatRoomMsgItem* item = add(msg(kMsgGroupWord, "hi"));
    ASSERT_NE(item, nullptr);
    tap("item//icon_chat_menber");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].charaId, 2);
    // The whole message is handed over, not just the character's id.
    EXPECT_EQ(tapped[0].msg, "hi");
}

TEST_F(ChatRoomMsgItemTest, TutorialArrowOnlyOnThePresentButtonAndMadeOnce) {
    ChatRoomMsgItem* word = add(msg(kMsgCharaWord, "hi"), "word");
    // A word message has no present button to attach the arrow to, so the call must do nothing.
    word->setTutorialPresentIconArrow(true);
    EXPECT_EQ(word->getIconArrow(), nullptr);

    ChatRoomMsgItemDTO p = msg(kMsgPresent, "x");
    p.isPresentUnreceived = true;
    ChatRoomMsgItem* present = add(p, "present");
    present->setTutorialPresentIconArrow(true);
    // Kept for comparison: switching the arrow off later must hide this same object rather than
    // delete it or make another.
    IconArrow* arrow = present->getIconArrow();
    ASSERT_NE(arrow, nullptr);
    engine::Button* button = present->getButton(ChatRoomMsgItem::kPresentButton);
    EXPECT_EQ(arrow->getParent(), button);
    // The arrow sits 10 in from the button's top right corner, as the button's child.
    EXPECT_EQ(arrow->getPosition(),
              engine::Vec2(button->getContentSize().width - 10, button->getContentSize().height - 10));
    EXPECT_TRUE(arrow->getCsbNode()->isVisible());
    present->setTutorialPresentIconArrow(false);
    EXPECT_EQ(present->getIconArrow(), arrow);
    EXPECT_FALSE(arrow->getCsbNode()->isVisible());
}

// Messages come from stored history: an answer index the lists don't have shows nothing, an unknown kind
// builds no item.
TEST_F(ChatRoomMsgItemTest, OutOfRangeAnswerAndUnknownKindDoNotCrash) {
    // Three answers exist, so the valid results are 0 to 2. The tests below go past both ends: 7
    // with the text kind, then -1 with the stamp kind.
    ChatRoomMsgItemDTO m = answer(kMsgAnswerText, 0);
    m.result = 7;
    ChatRoomMsgItem* item = add(m, "a");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text(item, "text"), "");
    m.msgItemType = kMsgAnswerStamp;
    m.result = -1;
    EXPECT_NE(add(m, "b"), nullptr);
    m.msgItemType = 42;
    // Calls create() directly, since no item is expected. The refusal must also leave a log line
    // naming the kind.
    EXPECT_EQ(ChatRoomMsgItem::create(m), nullptr);
    EXPECT_TRUE(log.contains("unknown message kind 42"));
}

} // namespace
