/*
 * Drives three chat popups in a running test scene: the friends card, the love chance choice and
 * the notice window. A test creates its popup through add(), fills it or shows it, then taps
 * buttons by their path, and the callback passed to show() collects the pressed buttons in
 * reported for comparison. Timing matters: the friends card and the notice window must ignore taps
 * while they are still coming in, so a tap that should count is sent after a 0.6 s wait.
 */
#include "Element/Chat/PopupChatFriends.h"
#include "Element/Chat/PopupChatOther.h"
#include "Element/Chat/PopupLoveChance.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/SceneTest.h"

#include <vector>

namespace {

class ChatPopupsTest : public SceneTest {
protected:
    // Holds plain ints so that the separate button enums of the three popups can share one list.
    std::vector<int> reported;
    int hidden = 0;

    // The name is set because tap paths start with it, as in "friends//btn_like". If create()
    // fails, nothing is added and the null goes back to the caller to check.
    template <class P> P* add(const std::string& name) {
        P* popup = P::create();
        if (popup) {
            popup->setName(name);
            scene->addChild(popup);
        }
        return popup;
    }
    // The wait lets whatever the tap started play out before the next tap or check.
    void tapAndWait(const std::string& path) {
        tap(path);
        runFor(0.6);
    }
};

TEST_F(ChatPopupsTest, FriendsCardShowsTheEntryAndReportsEachButton) {
    auto* popup = add<PopupChatFriends>("friends");
    ASSERT_NE(popup, nullptr);
    // A new card has -1 as its charaId until setDTO() gives it an entry.
    EXPECT_EQ(popup->getDTO().charaId, -1);
    ChatTalkTopItemDTO e;
    e.charaId = 2;
    e.name = "Sora";
    e.friendNameSub = "そら";
    e.friendPhrase = "よろしく";
    e.thumbnail = "images/chat_icon_frame.png";
    e.friendsPic = "images/chat_present_bg.png";
    popup->setDTO(e);
    popup->setHeartBarPercent(35);
    engine::Node* window = popup->getCsbNode()->getChildByName("window");
    EXPECT_EQ(window->getChildByPath<engine::Text>("//name")->getString(), "Sora");
    EXPECT_EQ(window->getChildByPath<engine::Text>("//name_02")->getString(), "そら");
    EXPECT_EQ(window->getChildByPath<engine::Text>("//message")->getString(), "よろしく");
    EXPECT_EQ(window->getChildByPath<engine::Sprite>("//chat_friends_pic")->getPictureName(),
              "images/chat_present_bg.png");
    EXPECT_FALSE(window->getChildByPath("//text_02")->isVisible());
    EXPECT_FLOAT_EQ(window->getChildByPath<engine::LoadingBar>("//hart_bar")->getPercent(), 35);
    EXPECT_TRUE(popup->getCsbNode()->getChildByName<engine::Widget>("mask")->isTouchEnabled());

    popup->show(true, [this](PopupChatFriends::Btn b) { reported.push_back(b); });
    // Two frames in, the card is still moving. The tap must be dropped rather than queued, which
    // is why reported is checked only after the full 0.6 s.
    frames(2);
    tap("friends//btn_like"); // still coming in
    runFor(0.6);
    EXPECT_TRUE(reported.empty());
    tapAndWait("friends//btn_like");
    EXPECT_TRUE(popup->getCsbNode()->isVisible()); // like leaves the card open
    tapAndWait("friends//btn_talk");
    tapAndWait("friends//btn_close");
    // In tap order: 0 for like, 1 for talk, 2 for close. A second 0 would mean that the early tap
    // got through.
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));

    popup->hide([this] { ++hidden; });
    runFor(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup->getCsbNode()->isVisible());
}

TEST_F(ChatPopupsTest, FriendsCardWithoutTalkGreysThatButton) {
    auto* popup = add<PopupChatFriends>("friends");
    // False turns the talk button off. No setDTO() comes first, so show() has to cope with a card
    // that has no entry.
    popup->show(false, [this](PopupChatFriends::Btn b) { reported.push_back(b); });
    runFor(0.6);
    EXPECT_EQ(popup->getButton(PopupChatFriends::kBtnTalk)->getOpacity(), 76);
    tapAndWait("friends//btn_talk");
    tapAndWait("friends//btn_close");
    EXPECT_EQ(reported, (std::vector<int>{PopupChatFriends::kBtnClose}));
}

TEST_F(ChatPopupsTest, LoveChanceReportsOneChoiceAndHasNoCloseInTheTutorial) {
    // Both cases tap btn_01 first, yet the tutorial expects 0 and the normal popup 1: the tag
    // reported for the same button depends on the flag.
    struct Case {
        bool tutorial;
        const char* first;
        int expected;
    };
    for (const Case& c : {Case{true, "btn_01", 0}, Case{false, "btn_01", 1}}) {
        reported.clear();
        auto* popup = add<PopupLoveChance>("love");
        ASSERT_NE(popup, nullptr);
        popup->show(c.tutorial, [this](PopupLoveChance::BtnTag t) { reported.push_back(t); });
        runFor(0.6);
        engine::Button* close = popup->getButton(PopupLoveChance::kBtnTagClose);
        EXPECT_EQ(close->isEnabled(), !c.tutorial);
        EXPECT_EQ(close->getOpacity(), c.tutorial ? 76 : 255);
        // Three taps, one report: the first choice settles it, and later taps are ignored even on
        // the other button.
        tapAndWait(std::string("love//") + c.first);
        tapAndWait("love//btn_02");
        tapAndWait("love//btn_01");
        EXPECT_EQ(reported, (std::vector<int>{c.expected})) << c.tutorial;
        // The next round adds another popup called "love", so this one must go or the path would
        // match two.
        popup->removeFromParent();
    }
}

// The sample window: 560 x 400, the title's top 13 below its top, the line 70 and the message 90 below;
// the message's one sample line is 28.8 high.
TEST_F(ChatPopupsTest, NoticeWindowGrowsDownByTheTextPlusTen) {
    struct Case {
        const char* information;
        float extra;
    };
    // Extra is the height beyond the one sample line. Three lines take 86.4, which is 57.6 more
    // than 28.8, so that window is 400 + 57.6 + 10 = 467.6 high; one line gives 410.
    const Case cases[] = {
        {"一行", 0}, {"一\n二\n三", 2 * 28.8f}, {"", 0}}; // an empty text still lays out one line
    for (const Case& c : cases) {
        auto* popup = add<PopupChatOther>("other");
        ASSERT_NE(popup, nullptr);
        ChatOtherItemDTO notice;
        notice.title = "お知らせ";
        notice.information = c.information;
        popup->setDTO(notice);
        engine::Node* window = popup->getCsbNode()->getChildByName("window");
        const float h = 400 + c.extra + 10;
        EXPECT_FLOAT_EQ(window->getContentSize().height, h) << c.information;
        EXPECT_FLOAT_EQ(window->getContentSize().width, 560);
        auto* title = window->getChildByName<engine::Text>("title");
        EXPECT_EQ(title->getString(), "お知らせ");
        // Positions count from the window's bottom, so a taller window has to move its children up
        // to keep their distance from the top: at h = 467.6 the title goes to 454.6.
        EXPECT_EQ(title->getPosition(), engine::Vec2(280, h - 13));
        EXPECT_EQ(window->getChildByName("line")->getPosition(), engine::Vec2(280, h - 70));
        auto* message = window->getChildByName<engine::Text>("message");
        EXPECT_EQ(message->getPosition(), engine::Vec2(280, h - 90));
        // Anchored at its top edge, the text grows downwards from its position and keeps clear of
        // the line above it.
        EXPECT_EQ(message->getAnchorPoint(), engine::Vec2(0.5f, 1));
        EXPECT_EQ(message->getString(), c.information);
        engine::Node* close = window->getChildByName("btn_close");
        EXPECT_EQ(close->getPosition(), engine::Vec2(560, h));
        EXPECT_EQ(close->getAnchorPoint(), engine::Vec2(1, 1));
        popup->removeFromParent();
    }
}

TEST_F(ChatPopupsTest, NoticeCloseWorksOnlyAfterItCameIn) {
    auto* popup = add<PopupChatOther>("other");
    ChatOtherItemDTO notice;
    notice.title = "t";
    notice.information = "i";
    popup->setDTO(notice);
    popup->show([this](PopupChatOther::Btn b) { reported.push_back(b); });
    // One frame after show() the window is still on its way in, so the first close tap must report
    // nothing.
    frames(1);
    tap("other//btn_close");
    runFor(0.6);
    EXPECT_TRUE(reported.empty());
    tapAndWait("other//btn_close");
    EXPECT_EQ(reported, (std::vector<int>{PopupChatOther::kBtnClose}));
}

} // namespace
