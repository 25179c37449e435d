/*
 * Puts chat timeline posts on a test scene and checks their computed heights, shown texts and
 * picture, the tap on the icon and the advertisement variant. The fixture adds an ad exchange stub
 * to the scene test: it is prepared with the world's data, installed after the base set-up and
 * uninstalled before the base tear-down. A test builds a DTO with post(), or fills one by hand for
 * an ad, and hands it to add(), which hooks the icon callback so that reported posts gather in
 * tapped. The ad test registers its answer with the stub before creating the item and then waits
 * for the refresh to end.
 */
#include "Element/Chat/ChatTimeLineItem.h"
#include "Framework/InfeedAdNode.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/AdExchangeStub.h"
#include "support/QueueWait.h"
#include "support/SceneTest.h"

#include <vector>

namespace {

// The sample layout: a window 560 high whose picture area is 570 x 380; the message in a 24-point font
// (lines 28.8 high) shows "message" on one line.
constexpr float kWindow = 560;
constexpr float kPicture = 380;
// 24 x 1.2 = 28.8; each line break in a message makes the window this much higher.
constexpr float kLine = 28.8f;

class ChatTimeLineItemTest : public SceneTest {
protected:
    AdExchangeStub exchange;
    std::vector<ChatTimeLineItemDTO> tapped;

    void prepareWorld() override {
        exchange.prepare(world);
        // Written as text; the ad test expects it back from the ad node as the number 40.
        world.setting({{"infeed_refresh_interval", "40"}});
    }
    void SetUp() override {
        SceneTest::SetUp();
        exchange.install();
    }
    void TearDown() override {
        exchange.uninstall();
        SceneTest::TearDown();
    }

    // Builds an ordinary post. An empty image string stands for a post without a picture, and the
    // ids 7 and 2 are what the icon test expects to get back.
    static ChatTimeLineItemDTO post(const std::string& msg, const std::string& image) {
        ChatTimeLineItemDTO p;
        p.chatTimeLineId = 7;
        p.charaId = 2;
        p.name = "Sora";
        p.msg = msg;
        p.thumbnail = "images/chat_icon_frame.png";
        p.image = image;
        p.msgAt = GameWorld::kNoon + 45 * 60; // 12:45 in Tokyo
        return p;
    }
    // Gives the item a name so that tap paths such as "post//icon_chat_menber" can find it. When
    // creation fails the scene is left as it was and null is returned, so callers assert on the
    // result first. The callback stores a copy of the DTO, which stays valid after the item has
    // gone.
    ChatTimeLineItem* add(const ChatTimeLineItemDTO& p, const std::string& name = "post") {
        ChatTimeLineItem* item = ChatTimeLineItem::create(p);
        if (item) {
            item->setName(name);
            item->iconCallback = [this](const ChatTimeLineItemDTO& d) { tapped.push_back(d); };
            scene->addChild(item);
        }
        return item;
    }
};

// Heights: the window's own, less the picture area when there is none, plus the text's extra lines; the
// post is 20 higher, and the layout hangs 10 below its top.
TEST_F(ChatTimeLineItemTest, WindowGrowsWithTheTextAndShrinksWithoutAPicture) {
    struct Case {
        const char* msg;
        const char* image;
        float window;
    };
    // The windows come to 560, 560 - 380 = 180, 560 + 57.6 = 617.6 and 180 + 57.6 = 237.6. The
    // last message holds a backslash and the letter n as two characters, and that pair has to
    // count as a line break too.
    const Case cases[] = {
        {"one line", "images/chat_present_bg.png", kWindow},
        {"one line", "", kWindow - kPicture},
        {"a\nb\nc", "images/chat_present_bg.png", kWindow + 2 * kLine},
        {"a\\nb\\nc", "", kWindow - kPicture + 2 * kLine},
    };
    for (const Case& c : cases) {
        ChatTimeLineItem* item = add(post(c.msg, c.image));
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getWindow()->getContentSize().height, c.window) << c.msg << " " << c.image;
        EXPECT_FLOAT_EQ(item->getContentSize().height, c.window + 20);
        EXPECT_FLOAT_EQ(item->getCsbNode()->getPositionY(), c.window + 10);
        EXPECT_EQ(item->getCsbNode()->getAnchorPoint(), engine::Vec2(0, 1));
        // The window's top edge stays at the layout's top, 10 below the post's.
        EXPECT_FLOAT_EQ(item->getWindow()->getPositionY(), kWindow);
        // The picture area and its node "pic" must both exist exactly when the image string is not
        // empty.
        EXPECT_EQ(item->getPicLayout() != nullptr, *c.image != '\0');
        EXPECT_EQ(item->getWindow()->getChildByName("pic") != nullptr, *c.image != '\0');
        // Every case uses the name "post", so the old item leaves before the next one is added.
        item->removeFromParent();
    }
}

TEST_F(ChatTimeLineItemTest, PostShowsPosterTimeTextAndPicture) {
    ChatTimeLineItem* item = add(post("Hi E027", "images/chat_present_bg.png"));
    ASSERT_NE(item, nullptr);
    engine::Node* root = item->getCsbNode();
    auto* name = root->getChildByPath<engine::Text>("//name");
    auto* time = root->getChildByPath<engine::Text>("//time");
    EXPECT_EQ(name->getString(), "Sora");
    EXPECT_EQ(name->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(time->getString(), "12:45");
    // The code E027 inside the message has to come out as an emoji.
    EXPECT_EQ(root->getChildByPath<engine::Text>("//message")->getString(), "Hi 💖");
    // The width is fixed at 570 while the height stays 0, unlike the ad post, whose title gets a
    // fixed height of 35.
    EXPECT_EQ(root->getChildByPath<engine::Text>("//message")->getTextAreaSize(), engine::Size(570, 0));
    ASSERT_EQ(item->getPicLayout()->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(item->getPicLayout()->getChildren().at(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPictureName(), "images/chat_present_bg.png");
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(item->getInfeedAdNode(), nullptr);
}

TEST_F(ChatTimeLineItemTest, PostersIconReportsThePost) {
    ChatTimeLineItem* item = add(post("hi", ""));
    ASSERT_NE(item, nullptr);
    tap("post//icon_chat_menber");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].chatTimeLineId, 7);
    EXPECT_EQ(tapped[0].charaId, 2);
}

TEST_F(ChatTimeLineItemTest, AdPostHasA360PictureAreaAndOneTitleLine) {
    // Registered before the item exists, so the answer is ready whenever the ad node first asks
    // for it.
    exchange.serveAd("zone-tl", "screenshots", "Ad title");
    ChatTimeLineItemDTO ad;
    ad.isAd = true;
    ad.name = "PR";
    ad.thumbnail = "images/chat_icon_frame.png";
    ad.msg = "ignored";
    ChatTimeLineItem* item = add(ad);
    ASSERT_NE(item, nullptr);
    auto* message = item->getCsbNode()->getChildByPath<engine::Text>("//message");
    EXPECT_EQ(item->getPicLayout()->getContentSize(), engine::Size(570, 360));
    EXPECT_EQ(message->getTextAreaSize(), engine::Size(570, 35));
    // The DTO's own "ignored" must not show; right after creation the text is a single blank.
    EXPECT_EQ(message->getString(), " ");
    // The window: 20 less picture area, the title line 35 instead of the sample's one line.
    EXPECT_FLOAT_EQ(item->getWindow()->getContentSize().height, kWindow - 20 + (35 - kLine));
    // The link is still empty here and holds the landing address once the refresh below has ended.
    EXPECT_EQ(item->getDTO().linkUrl, "");

    InfeedAdNode* node = item->getInfeedAdNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getType(), InfeedAdNode::kTypeChatTimeLine);
    EXPECT_FLOAT_EQ(node->getRefreshInterval(), 40);
    // Both checks compare pointers: the ad node works on the post's own picture area and text, not
    // on copies.
    EXPECT_EQ(node->getBgImage(), item->getPicLayout());
    EXPECT_EQ(node->getTtitleText(), message);
    // No touch area of its own on the icon: a tap there is a tap on the post.
    EXPECT_EQ(item->getCsbNode()->getChildByPath("//icon_chat_menber")->getChildrenCount(), 0u);

    ASSERT_TRUE(drainUntil([&] { return !node->isRefreshing(); }));
    EXPECT_EQ(item->getDTO().linkUrl, AdExchangeStub::kLanding);
}

} // namespace
