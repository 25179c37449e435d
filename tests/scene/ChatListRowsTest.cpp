/*
 * Builds single rows of the chat lists from hand-made records and checks what they show: texts,
 * time, badge, thumbnail, tutorial arrow and in-feed ad. entry() supplies a filled record, and
 * each test changes the fields it is about before it creates the row, since the row draws itself
 * from the record at creation. ChatListRowsTest also puts an ad exchange stub in place, which the
 * in-feed rows use through their ad nodes. Most rows are read directly after create; only the ad
 * test has to wait for an answer.
 */
#include "Element/Chat/ChatFriendsItem.h"
#include "Element/Chat/ChatOtherItem.h"
#include "Element/Chat/ChatTalkTopItem.h"
#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Framework/InfeedAdNode.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/AdExchangeStub.h"
#include "support/QueueWait.h"
#include "support/SceneTest.h"

#include <string>

namespace {

class ChatListRowsTest : public SceneTest {
protected:
    // Needs three calls in order: prepare while the world's data is written, install once the
    // scene is up, and uninstall before the scene goes down.
    AdExchangeStub exchange;

    void prepareWorld() override {
        exchange.prepare(world);
        // The in-feed test reads this value back as the ad node's refresh interval of 25.
        world.setting({{"infeed_refresh_interval", "25"}});
    }
    void SetUp() override {
        SceneTest::SetUp();
        exchange.install();
    }
    void TearDown() override {
        exchange.uninstall();
        SceneTest::TearDown();
    }
    // The default character 2 is not the one chosen in the tutorial fixture, so a test that wants
    // the arrow has to pass 1.
    static ChatTalkTopItemDTO entry(int itemType, int charaId = 2) {
        ChatTalkTopItemDTO e;
        e.itemType = itemType;
        e.charaId = charaId;
        e.chatTalkType = kChatTalkTypeLong;
        e.name = "Sora";
        e.msg = "hello";
        e.thumbnail = "images/chat_icon_frame.png";
        // 9 * 60 is 540 s after noon, which a row has to show as "12:09".
        e.lastMsgAt = GameWorld::kNoon + 9 * 60; // 12:09 in Tokyo
        return e;
    }
    // Looks at direct children only and returns the first arrow, or null when the row has none.
    static IconArrow* arrowOf(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* arrow = dynamic_cast<IconArrow*>(child)) {
                return arrow;
            }
        }
        return nullptr;
    }
};

class ChatListRowsTutorialTest : public ChatListRowsTest {
protected:
    void prepareWorld() override {
        ChatListRowsTest::prepareWorld();
        // Set after the base call, so that these values stand whatever the base version writes.
        player["isChatTutorialFinished"] = "0";
        player["charaId"] = "1";
    }
};

TEST_F(ChatListRowsTest, TalkRowBadgeAndTimeByEntry) {
    struct Case {
        const char* what;
        int itemType;
        int unread;
        bool waiting;
        long lastMsgAt;
        bool badge;
        const char* badgeText;
        int opacity;
        bool timeShown;
        const char* time;
    };
    const long at = GameWorld::kNoon + 9 * 60;
    // Waiting for an answer wins over the unread count: with 3 unread the badge shows "1" at
    // opacity 76, about 30 percent. With nothing unread the badge is hidden but its text is still
    // set to "0". A last message time of 0 leaves the time visible and empty. Promotions and
    // in-feed slots ignore both the count and the waiting flag, show "PR" at full opacity and hide
    // the time.
    const Case cases[] = {
        {"unread and waiting", kTopItemChara, 3, true, at, true, "1", 76, true, "12:09"},
        {"unread", kTopItemChara, 3, false, at, true, "3", 255, true, "12:09"},
        {"nothing new", kTopItemChara, 0, false, at, false, "0", 255, true, "12:09"},
        {"group", kTopItemGroup, 2, false, at, true, "2", 255, true, "12:09"},
        {"no message yet", kTopItemChara, 0, false, 0, false, "0", 255, true, ""},
        {"promotion", kTopItemPR, 4, true, at, true, "PR", 255, false, "00:00"},
        {"in-feed slot", kTopItemInfeed, 4, true, at, true, "PR", 255, false, "00:00"},
    };
    for (const Case& c : cases) {
        ChatTalkTopItemDTO e = entry(c.itemType);
        e.unreadCount = c.unread;
        e.isWaitingAnswer = c.waiting;
        e.lastMsgAt = c.lastMsgAt;
        ChatTalkTopItem* row = ChatTalkTopItem::create(e);
        ASSERT_NE(row, nullptr) << c.what;
        scene->addChild(row);
        IconNoti* badge = row->getIconNoti();
        // Visibility and opacity are set on the badge's layout node, so reading them from the
        // IconNoti itself would not answer the question.
        EXPECT_EQ(badge->getCsbNode()->isVisible(), c.badge) << c.what;
        EXPECT_EQ(badge->getTextDegital()->getString(), c.badgeText) << c.what;
        EXPECT_EQ(badge->getCsbNode()->getOpacity(), c.opacity) << c.what;
        EXPECT_EQ(row->getTimeText()->isVisible(), c.timeShown) << c.what;
        EXPECT_EQ(row->getTimeText()->getString(), c.time) << c.what;
        row->removeFromParent();
    }
}

TEST_F(ChatListRowsTest, TalkRowTextsAndBadgePlace) {
    ChatTalkTopItemDTO e = entry(kTopItemChara);
    // The code E027 inside a message is swapped for its emoji when the row is drawn; the text
    // around it stays.
    e.msg = "Hi E027";
    ChatTalkTopItem* row = ChatTalkTopItem::create(e);
    ASSERT_NE(row, nullptr);
    scene->addChild(row);
    EXPECT_EQ(row->getContentSize(), row->getCsbNode()->getContentSize());
    EXPECT_EQ(row->getTitleText()->getString(), "Sora");
    EXPECT_EQ(row->getTitleText()->getFontName(), "HiraKakuProN-W6");
    EXPECT_EQ(row->getMsgText()->getString(), "Hi 💖");
    EXPECT_EQ(row->getMsgText()->getTextAreaSize(), engine::Size(360, 70));
    EXPECT_EQ(row->getThumbnail()->getPictureName(), "images/chat_icon_frame.png");
    // The badge stands where the layout's marker was, and the marker is gone.
    EXPECT_EQ(row->getCsbNode()->getChildByName("noti"), nullptr);
    EXPECT_EQ(row->getIconNoti()->getParent(), row->getCsbNode());
    EXPECT_EQ(row->getIconNoti()->getPosition(), engine::Vec2(590, 50));
    EXPECT_EQ(arrowOf(row->getCsbNode()), nullptr); // the tutorial is over

    // Without a thumbnail a character row hides its picture node. An in-feed slot keeps it
    // visible, because the ad's picture is to appear there.
    e.thumbnail = "";
    ChatTalkTopItem* bare = ChatTalkTopItem::create(e);
    EXPECT_FALSE(bare->getThumbnail()->isVisible());
    e.itemType = kTopItemInfeed;
    ChatTalkTopItem* slot = ChatTalkTopItem::create(e);
    EXPECT_TRUE(slot->getThumbnail()->isVisible());
    EXPECT_EQ(slot->getTitleText()->getTextAreaSize(), engine::Size(450, 35));
}

TEST_F(ChatListRowsTest, FriendPhraseKeepsItsWidthUntil240ThenWraps) {
    struct Case {
        const char* phrase;
        float width;
        bool wraps;
    };
    // 20 points: ASCII 10, other characters 20.
    const Case cases[] = {
        {"よろしくね", 100, false},
        {"一二三四五六七八九十一二", 240, false},
        {"一二三四五六七八九十一二三", 240, true},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        ChatTalkTopItemDTO e = entry(kTopItemChara);
        e.friendPhrase = c.phrase;
        // A friend row takes its text from friendPhrase; this value would turn up in the check
        // below if it read msg instead.
        e.msg = "not shown";
        ChatFriendsItem* row = ChatFriendsItem::create(e);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getMsgText()->getString(), c.phrase);
        EXPECT_FLOAT_EQ(row->getMsgText()->getContentSize().width, c.width) << c.phrase;
        EXPECT_EQ(row->getMsgText()->getTextAreaSize(), c.wraps ? engine::Size(240, 56) : engine::Size(0, 56))
            << c.phrase;
        EXPECT_FALSE(row->getIconNoti()->getCsbNode()->isVisible()); // no count on friends
    }
}

TEST_F(ChatListRowsTest, FriendRowPromotionAndSlot) {
    ChatFriendsItem* pr = ChatFriendsItem::create(entry(kTopItemPR));
    ChatTalkTopItemDTO e = entry(kTopItemInfeed);
    // The promotion keeps the thumbnail from entry() while the slot has none, yet both must show
    // their picture node.
    e.thumbnail = "";
    ChatFriendsItem* slot = ChatFriendsItem::create(e);
    ASSERT_TRUE(pr && slot);
    for (ChatFriendsItem* row : {pr, slot}) {
        EXPECT_TRUE(row->getIconNoti()->getCsbNode()->isVisible());
        EXPECT_EQ(row->getIconNoti()->getTextDegital()->getString(), "PR");
        EXPECT_TRUE(row->getThumbnail()->isVisible());
    }
    EXPECT_EQ(slot->getTitleText()->getTextAreaSize(), engine::Size(410, 70));
    EXPECT_EQ(slot->getDTO().linkUrl, "");
}

// The slot hands its picture, title and (Talk) message to the ad node of its list, and reports the link of
// the ad on show once one has come.
TEST_F(ChatListRowsTest, InfeedSlotsHandTheirNodesToTheAdNode) {
    // Each list has its own zone. Both ads are ready before the rows exist, so a request finds its
    // answer whenever the row sends it.
    exchange.serveAd("zone-talk", "icon", "Talk ad");
    exchange.serveAd("zone-friends", "icon", "Friends ad");
    ChatTalkTopItemDTO e = entry(kTopItemInfeed);
    e.thumbnail = "";
    ChatTalkTopItem* talk = ChatTalkTopItem::create(e);
    ChatFriendsItem* friends = ChatFriendsItem::create(e);
    ASSERT_TRUE(talk && friends);
    scene->addChild(talk);
    scene->addChild(friends);
    // The link is empty until an ad has arrived; the same getter returns the landing link after
    // the wait below.
    EXPECT_EQ(talk->getDTO().linkUrl, "");
    EXPECT_EQ(friends->getDTO().linkUrl, "");

    InfeedAdNode* talkAd = talk->getInfeedAdNode();
    InfeedAdNode* friendsAd = friends->getInfeedAdNode();
    ASSERT_TRUE(talkAd && friendsAd);
    EXPECT_EQ(talkAd->getType(), InfeedAdNode::kTypeChatTalk);
    EXPECT_EQ(friendsAd->getType(), InfeedAdNode::kTypeChatFriends);
    EXPECT_FLOAT_EQ(talkAd->getRefreshInterval(), 25);
    EXPECT_EQ(talkAd->getParent(), talk->getCsbNode());
    // Pointer comparisons: the ad node must write into the row's own nodes, not into copies. A
    // friend row passes no detail text, so its ad has no message.
    EXPECT_EQ(talkAd->getBgImage(), talk->getThumbnail());
    EXPECT_EQ(talkAd->getTtitleText(), talk->getTitleText());
    EXPECT_EQ(talkAd->getDetailText(), talk->getMsgText());
    EXPECT_EQ(friendsAd->getDetailText(), nullptr);

    // Both ads are fetched in the background, and the links may only be read after both nodes have
    // finished refreshing.
    ASSERT_TRUE(drainUntil([&] { return !talkAd->isRefreshing() && !friendsAd->isRefreshing(); }));
    EXPECT_EQ(talk->getDTO().linkUrl, AdExchangeStub::kLanding);
    EXPECT_EQ(friends->getDTO().linkUrl, AdExchangeStub::kLanding);
    EXPECT_EQ(talk->getTitleText()->getString(), "Talk ad");

    // A second call keeps the same ad node.
    talk->setInfeedAd();
    EXPECT_EQ(talk->getInfeedAdNode(), talkAd);
}

TEST_F(ChatListRowsTutorialTest, OnlyTheChosenCharactersLongTalkRowPointsTheWay) {
    struct Case {
        int charaId;
        int chatTalkType;
        bool arrow;
    };
    // Both conditions have to hold: the character is the player's own, 1, and the talk is the long
    // one. Each of the other cases breaks just one of them.
    const Case cases[] = {
        {1, kChatTalkTypeLong, true},
        {1, kChatTalkTypeShort, false},
        {2, kChatTalkTypeLong, false},
    };
    for (const Case& c : cases) {
        ChatTalkTopItemDTO e = entry(kTopItemChara, c.charaId);
        e.chatTalkType = c.chatTalkType;
        ChatTalkTopItem* row = ChatTalkTopItem::create(e);
        ASSERT_NE(row, nullptr);
        IconArrow* arrow = arrowOf(row->getCsbNode());
        ASSERT_EQ(arrow != nullptr, c.arrow) << c.charaId << " " << c.chatTalkType;
        if (arrow) {
            // The arrow stands two thirds of the way across the row, measured from the row's own
            // width, so it moves along if the layout gets wider.
            EXPECT_EQ(arrow->getPosition(), engine::Vec2(2 * row->getContentSize().width / 3, 20));
            EXPECT_TRUE(arrow->getCsbNode()->isVisible());
            EXPECT_FLOAT_EQ(arrow->getCsbNode()->getRotation(), 90);
        }
    }
}

TEST_F(ChatListRowsTest, OtherRowShowsTheNoticeWithItsNewMark) {
    ChatOtherItemDTO notice;
    notice.id = 4;
    notice.title = "メンテナンスのお知らせ";
    notice.listDate = "2017/12/01";
    notice.isUnread = true;
    ChatOtherItem* unread = ChatOtherItem::create(notice);
    // The same record is changed between the two creations. The first row must keep its mark even
    // so, which shows that a row does not follow the caller's record afterwards.
    notice.isUnread = false;
    ChatOtherItem* read = ChatOtherItem::create(notice);
    ASSERT_TRUE(unread && read);
    // Kept for the check after setDTO, which needs the same text node to see that it was not
    // redrawn.
    auto* message = unread->getCsbNode()->getChildByPath<engine::Text>("//message");
    EXPECT_EQ(message->getString(), "メンテナンスのお知らせ");
    EXPECT_EQ(unread->getCsbNode()->getChildByPath<engine::Text>("//time")->getString(), "2017/12/01");
    EXPECT_EQ(unread->getCsbNode()->getChildByName("noti"), nullptr);
    EXPECT_EQ(unread->getIconNoti()->getPosition(), engine::Vec2(600, 60));
    EXPECT_TRUE(unread->getIconNoti()->getCsbNode()->isVisible());
    EXPECT_EQ(unread->getIconNoti()->getTextDegital()->getString(), "N");
    EXPECT_FALSE(read->getIconNoti()->getCsbNode()->isVisible());

    // setDTO only replaces the record that getDTO returns. A change that should be visible needs a
    // new row, or hideNew for the mark.
    ChatOtherItemDTO changed = unread->getDTO();
    changed.title = "other";
    unread->setDTO(changed);
    EXPECT_EQ(unread->getDTO().title, "other");
    EXPECT_EQ(message->getString(), "メンテナンスのお知らせ"); // not drawn again
    unread->hideNew();
    EXPECT_FALSE(unread->getIconNoti()->getCsbNode()->isVisible());
}

} // namespace
