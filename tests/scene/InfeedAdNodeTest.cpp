// The in-feed ad node over the scripted HTTP transport: the exchange request, the reply rules, the picture,
// the texts, the trackers, the touch area, the refresh timer and leaving the stage mid-request.
#include "Framework/InfeedAdNode.h"
#include "Utils/BuildSettings.h"
#include "engine/FakeHttpTransport.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "host/AppActivity.h"
#include "support/QueueWait.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The star matches any ending, needed here because the request carries a long query. The host must
// agree with the one set in SetUp.
const char* kExchange = "https://ads.test/yie/ld/nad*";
const char* kPicture = "https://img.test/pic.png";
const char* kTrackers = "https://t.test/*";

// The ad of one zone, with the fields given as JSON members.
std::string reply(const std::string& zone, const std::string& members) {
    // Another zone's ad comes first in each reply, so a node that took the first entry instead of
    // looking up its own zone would show the wrong link. The members go in as written: they must
    // be valid JSON without a leading comma, and an empty string gives an empty ad.
    return "{\"other-zone\":{\"landingURL\":\"https://other.test/\",\"trackings\":[]},\"" + zone + "\":{" +
           members + "}}";
}

// A complete ad whose picture sits under the given key.
std::string fullAd(const std::string& zone, const std::string& pictureKey, const std::string& title = "Title",
                   const std::string& landing = "https://land.test/a") {
    // With two trackers, one complete showing makes four transfers: the exchange, the picture and
    // both trackers. The tests that wait for a transfer count build on this. Nothing is escaped,
    // so a title or link must not contain a quote.
    return reply(zone, "\"title\":\"" + title + "\",\"description\":\"Detail\",\"" + pictureKey +
                           "\":{\"url\":\"" + kPicture + "\"},\"landingURL\":\"" + landing +
                           "\",\"trackings\":[\"https://t.test/imp1\",\"https://t.test/imp2\"]");
}

// Counts destructions, to see when the node is freed.
class ProbeAdNode : public InfeedAdNode {
public:
    ENGINE_CREATE_FUNC(ProbeAdNode)
    ~ProbeAdNode() override { ++*freed; }
    // Shared, so that a test can copy the pointer before the node goes and still read the count
    // afterwards. Reading it through the freed node would be invalid.
    std::shared_ptr<int> freed = std::make_shared<int>(0);

protected:
    ProbeAdNode() = default;
};

class InfeedAdNodeTest : public SceneTest {
protected:
    // Plain pointers into the scene tree, owning nothing. Once the root is removed they may be
    // used only for nodes the test has retained itself.
    struct Slot {
        engine::Node* root = nullptr;
        engine::Layout* bg = nullptr;
        engine::Text* title = nullptr;
        engine::Text* detail = nullptr;
        engine::Layout* touch = nullptr;
        ProbeAdNode* ad = nullptr;
    };

    // Shared with the HTTP client, which keeps using it from its own thread while the test reads
    // the recorded transfers.
    std::shared_ptr<engine::FakeHttpTransport> fake = std::make_shared<engine::FakeHttpTransport>();
    TempDir dir;

    void prepareWorld() override {
        // The node finds its zone id through this table: its type leads to a row's name, and the
        // row's "android_id" is the zone sent to the exchange and looked up in the reply.
        world.table("sdk_ids", {"id", "name", "android_id"},
                    {{"1", "NATIVE_AD_MAIN", "zone-main"},
                     {"2", "NATIVE_AD_CHAT_TALK", "zone-talk"},
                     {"3", "NATIVE_AD_CHAT_FRIENDS", "zone-friends"},
                     {"4", "NATIVE_AD_CHAT_TIMELINE", "zone-tl"}});
    }

    void SetUp() override {
        SceneTest::SetUp();
        BuildSettings* settings = BuildSettings::getInstance();
        settings->set(BuildSettings::kAdExchangeHost, "ads.test");
        // The space and the ampersand are there on purpose: unencoded, the ampersand would split
        // the request's query.
        settings->set(BuildSettings::kAppTitle, "Lirra & Friends");
        useTransport(fake);
    }

    void TearDown() override {
        // The client is a singleton, so the scripted transport is taken out before the scene is
        // torn down and can't answer for the next test.
        engine::HttpClient::getInstance()->setTransport(nullptr);
        SceneTest::TearDown();
    }

    // Tests with several cases install a fresh transport for each, so that transfer counts and
    // scripted replies start from nothing. The reply for trackers is added here because every
    // transport needs it.
    void useTransport(const std::shared_ptr<engine::FakeHttpTransport>& transport) {
        fake = transport;
        engine::HttpClient::getInstance()->setTransport(fake);
        engine::FakeHttpTransport::Reply ok;
        ok.body = "ok";
        fake->addReply(kTrackers, ok);
    }

    // Replies added for the same address are handed out in turn, one to a request, and the last
    // one goes on answering. One call is therefore enough for a test that refreshes several times
    // with the same ad.
    void answer(const std::string& url, const std::string& body, long status = 200, int delayMs = 0) {
        engine::FakeHttpTransport::Reply r;
        r.status = status;
        r.body = body;
        r.delayMs = delayMs;
        fake->addReply(url, r);
    }

    // Gives the bytes of a real encoded picture by saving one and reading the file back, so the
    // node's decoding is tested too. The file is overwritten on each call, which is harmless
    // because the bytes have been copied out.
    std::string png(int width, int height) {
        const std::string path = dir.path() + "pic.png";
        engine::Image(width, height, 200, 40, 40, 255).saveToFile(path);
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The owner's slot: a 300 x 200 picture area, a one-line title, a two-line description and a touch
    // layer, with the ad node beside them; set up the way the owners do, not yet shown.
    Slot makeSlot(InfeedAdNode::Type type) {
        Slot s;
        s.root = engine::Node::create();
        s.root->setName("slot");
        s.bg = engine::Layout::create();
        s.bg->setContentSize(engine::Size(300, 200));
        s.title = engine::Text::create("owner title", "", 20);
        s.title->setTextAreaSize(engine::Size(280, 24));
        s.detail = engine::Text::create("owner detail", "", 20);
        s.detail->setTextAreaSize(engine::Size(280, 48));
        s.touch = engine::Layout::create();
        s.touch->setName("touch");
        s.touch->setContentSize(engine::Size(300, 200));
        s.ad = ProbeAdNode::create();
        s.root->addChild(s.bg);
        s.root->addChild(s.title);
        s.root->addChild(s.detail);
        s.root->addChild(s.touch);
        s.root->addChild(s.ad);
        scene->addChild(s.root);
        // Ten seconds is the interval the tests step over with runFor(10.0), unless they set their
        // own before show().
        s.ad->setRefreshInterval(10);
        s.ad->setType(type);
        s.ad->setBgImage(s.bg);
        s.ad->setTtitleText(s.title);
        s.ad->setDetailText(s.detail);
        s.ad->setAddTouchNode(s.touch);
        return s;
    }

    // Runs the replies until the node's refresh has ended.
    void settle(InfeedAdNode* ad) {
        ASSERT_TRUE(drainUntil([&] { return !ad->isRefreshing(); }));
    }

    // Waits for at least this many transfers since the transport was installed, whatever their
    // addresses. Needed before tracker addresses are compared, as they go out on the client's
    // thread.
    void waitTransfers(size_t count) {
        ASSERT_TRUE(drainUntil([&] { return fake->transferCount() >= count; })) << fake->transferCount();
    }

    // Keeps the order in which the transfers were made, so tests can compare whole lists and not
    // just counts.
    std::vector<std::string> urlsFrom(const std::string& prefix) const {
        std::vector<std::string> urls;
        for (const auto& t : fake->transfers()) {
            if (t.url.compare(0, prefix.size(), prefix) == 0) {
                urls.push_back(t.url);
            }
        }
        return urls;
    }

    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& call : host::AppActivity::getInstance()->callsTo("onLaunchBrowser")) {
            urls.push_back(std::get<std::string>(call.args.at(0)));
        }
        return urls;
    }
};

TEST_F(InfeedAdNodeTest, RequestCarriesTheDeviceFactsWithEveryValueEncoded) {
    struct Case {
        InfeedAdNode::Type type;
        const char* zone;
        bool tracking;
        const char* adId;
        const char* language;
        const char* encodedAdId;
    };
    // The characters - . _ ~ stay as they are, while "a&b=c" becomes "a%26b%3dc" with lower-case
    // hex digits. An empty id leaves its parameter in place without a value, and with tracking
    // switched off the id is still sent beside ad_track=0.
    const Case cases[] = {
        {InfeedAdNode::kTypeMain, "zone-main", true, "0f8c-4d2e.x_y~z", "ja", "0f8c-4d2e.x_y~z"},
        {InfeedAdNode::kTypeChatTalk, "zone-talk", false, "a&b=c", "en", "a%26b%3dc"},
        {InfeedAdNode::kTypeChatFriends, "zone-friends", true, "", "ja", ""},
        {InfeedAdNode::kTypeChatTimeLine, "zone-tl", true, "id", "ja", "id"},
    };
    const std::string ua = "Mozilla/5.0 (Linux; Android 10)";
    // Spaces turn into %20, not into a plus sign, and the slash, the brackets and the semicolon
    // are encoded as well.
    const std::string uaEncoded = "Mozilla%2f5.0%20%28Linux%3b%20Android%2010%29";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        host::HostProfile profile;
        profile.userAgent = ua;
        profile.adTrackingEnabled = c.tracking;
        profile.advertisingId = c.adId;
        profile.language = c.language;
        // The profile is set before the address is asked for, since that is when the device facts
        // are read into it.
        host::AppActivity::getInstance()->setProfile(profile);

        // The node is neither on a stage nor shown: building the address needs just the type, the
        // table and the profile.
        InfeedAdNode* ad = InfeedAdNode::create();
        ad->setType(c.type);
        EXPECT_EQ(ad->getType(), c.type);
        EXPECT_EQ(ad->getZoneId(), c.zone);
        // Compared as one string, so the order of the parameters is fixed too. The screen size is
        // written with six decimals, as std::to_string does for a float.
        EXPECT_EQ(ad->getRequestUrl(),
                  std::string("https://ads.test/yie/ld/nad?apiv=1.0.0&zoneid=") + c.zone + "&ua=" +
                      uaEncoded + "&ad_track=" + (c.tracking ? "1" : "0") + "&i_adid=" + c.encodedAdId +
                      "&ap_id=jp.co.kelvani.lirra&ap_name=Lirra%20%26%20Friends&lan=" + c.language +
                      "&sw=640.000000&sh=1136.000000&tkf=1");
    }
}

TEST_F(InfeedAdNodeTest, ExchangeThenPictureAreFetchedWithPlainGets) {
    answer(kExchange, fullAd("zone-talk", "icon"));
    answer(kPicture, png(100, 50));
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->show();
    settle(s.ad);
    const auto transfers = fake->transfers();
    // At least two, because the trackers may already be under way when the refresh ends.
    ASSERT_GE(transfers.size(), 2u);
    EXPECT_EQ(transfers[0].url, s.ad->getRequestUrl());
    EXPECT_EQ(transfers[0].type, engine::HttpRequest::Type::GET);
    EXPECT_EQ(transfers[1].type, engine::HttpRequest::Type::GET);
    EXPECT_EQ(transfers[1].url, kPicture);
}

TEST_F(InfeedAdNodeTest, ShowsTheAdOfItsZone) {
    struct Case {
        InfeedAdNode::Type type;
        const char* zone;
        const char* pictureKey;
    };
    // The talk and friends slots read their picture from "icon", the timeline slot from
    // "screenshots".
    const Case cases[] = {{InfeedAdNode::kTypeChatTalk, "zone-talk", "icon"},
                          {InfeedAdNode::kTypeChatFriends, "zone-friends", "icon"},
                          {InfeedAdNode::kTypeChatTimeLine, "zone-tl", "screenshots"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        useTransport(std::make_shared<engine::FakeHttpTransport>());
        answer(kExchange, fullAd(c.zone, c.pictureKey));
        answer(kPicture, png(100, 50));
        Slot s = makeSlot(c.type);
        // Hidden beforehand, so the visible node at the end is the work of the finished ad.
        s.ad->setVisible(false);
        s.ad->show();
        settle(s.ad);

        auto* picture = dynamic_cast<engine::Sprite*>(s.bg->getChildByName("imageNode"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(picture->getPosition(), engine::Vec2(0, 0));
        EXPECT_FLOAT_EQ(picture->getScaleX(), 3.0f); // 300 wide slot over a 100 wide picture
        // The same factor as across, which keeps the proportions: the 50 high picture becomes 150
        // high in the 200 high area. Filling the height would have taken 200 / 50 = 4.
        EXPECT_FLOAT_EQ(picture->getScaleY(), 3.0f);
        EXPECT_EQ(s.ad->getImageWidth(), 100);
        EXPECT_EQ(s.ad->getImageHeight(), 50);
        EXPECT_EQ(s.title->getString(), "Title");
        EXPECT_EQ(s.detail->getString(), "Detail");
        // The one-line box keeps its size in these slots; the home slot's ticker changes it.
        EXPECT_EQ(s.title->getTextAreaSize(), engine::Size(280, 24));
        EXPECT_EQ(s.ad->getLinkUrl(), "https://land.test/a");
        EXPECT_EQ(s.ad->getImpressionUrls(),
                  (std::vector<std::string>{"https://t.test/imp1", "https://t.test/imp2"}));
        // Marks that the trackers have been handed to the client, not that they have arrived,
        // hence the wait below.
        EXPECT_TRUE(s.ad->isImpressionSent());
        EXPECT_TRUE(s.ad->isVisible());
        waitTransfers(4);
        EXPECT_EQ(urlsFrom("https://t.test/").size(), 2u);
        // Takes the slot off the stage, so its timer and nodes don't mix with those of the next
        // case.
        s.root->removeFromParent();
    }
}

TEST_F(InfeedAdNodeTest, AnAdThatBreaksARuleChangesNothing) {
    struct Case {
        const char* what;
        long status;
        std::string body;
    };
    // Three valid members. Most cases below leave out or spoil one of them, so a reply that is
    // wrongly accepted points to the one rule that was missed.
    const std::string picture = "\"icon\":{\"url\":\"https://img.test/pic.png\"}";
    const std::string landing = "\"landingURL\":\"https://land.test/\"";
    const std::string trackings = "\"trackings\":[\"https://t.test/i\"]";
    // The case with bytes after the JSON appends a zero byte and an "x". Its length of 2 is given
    // because a string built from the bare literal would end at the zero byte, leaving a valid
    // reply. A parser that stops at the zero byte would take this ad.
    const Case cases[] = {
        {"server error", 500, fullAd("zone-talk", "icon")},
        {"empty body", 200, ""},
        {"not JSON", 200, "<html>busy</html>"},
        {"JSON array", 200, "[1,2]"},
        {"bytes after the JSON", 200, fullAd("zone-talk", "icon") + std::string("\0x", 2)},
        {"no ad of the zone", 200, "{\"zone-main\":{}}"},
        {"ad is not an object", 200, "{\"zone-talk\":\"ad\"}"},
        {"no landingURL", 200, reply("zone-talk", picture + "," + trackings)},
        {"landingURL not a text", 200, reply("zone-talk", picture + "," + trackings + ",\"landingURL\":1")},
        {"no trackings", 200, reply("zone-talk", picture + "," + landing)},
        {"trackings not an array", 200, reply("zone-talk", picture + "," + landing + ",\"trackings\":\"x\"")},
        {"a tracker not a text", 200,
         reply("zone-talk", picture + "," + landing + ",\"trackings\":[\"a\",2]")},
        {"title not a text", 200,
         reply("zone-talk", picture + "," + landing + "," + trackings + ",\"title\":3")},
        {"description not a text", 200,
         reply("zone-talk", picture + "," + landing + "," + trackings + ",\"description\":{}")},
        {"no icon, only screenshots", 200,
         reply("zone-talk",
               "\"screenshots\":{\"url\":\"https://img.test/pic.png\"}," + landing + "," + trackings)},
        {"icon not an object", 200, reply("zone-talk", "\"icon\":\"x\"," + landing + "," + trackings)},
        {"icon without url", 200, reply("zone-talk", "\"icon\":{}," + landing + "," + trackings)},
        {"icon url not a text", 200, reply("zone-talk", "\"icon\":{\"url\":5}," + landing + "," + trackings)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTransport(std::make_shared<engine::FakeHttpTransport>());
        answer(kExchange, c.body, c.status);
        // A good picture is on offer in each case, so asking for it would succeed and show up in
        // the count.
        answer(kPicture, png(100, 50));
        Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
        // Starts hidden, because a refused ad must not make the node visible.
        s.ad->setVisible(false);
        s.ad->show();
        settle(s.ad);
        EXPECT_EQ(fake->transferCount(), 1u); // no picture asked for
        EXPECT_EQ(s.bg->getChildByName("imageNode"), nullptr);
        // The texts are still the owner's: a refused ad doesn't even clear them.
        EXPECT_EQ(s.title->getString(), "owner title");
        EXPECT_EQ(s.detail->getString(), "owner detail");
        EXPECT_EQ(s.ad->getLinkUrl(), "");
        // Without an ad there is no touch area, so touches reach whatever the owner put there.
        EXPECT_EQ(s.touch->getChildByName("touchNode"), nullptr);
        EXPECT_FALSE(s.ad->isVisible());
        s.root->removeFromParent();
    }
}

TEST_F(InfeedAdNodeTest, TitleAndDescriptionStandInForEachOther) {
    struct Case {
        const char* members;
        const char* title;
        const char* detail;
    };
    // Missing and empty count the same: either way the other text takes the place. When both are
    // missing the ad is still accepted and both labels are emptied, replacing the owner's texts.
    const Case cases[] = {
        {"\"title\":\"T\",\"description\":\"\"", "T", "T"},
        {"\"description\":\"D\"", "D", "D"},
        {"\"title\":\"T\"", "T", "T"},
        {"\"title\":\"\",\"description\":\"D\"", "D", "D"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        useTransport(std::make_shared<engine::FakeHttpTransport>());
        std::string members = c.members;
        // The comma is added only after existing members, since a leading one would make the reply
        // invalid JSON. The empty list of trackers is allowed, unlike a missing one.
        members += std::string(members.empty() ? "" : ",") +
                   "\"icon\":{\"url\":\"https://img.test/pic.png\"},\"landingURL\":\"https://land.test/\","
                   "\"trackings\":[]";
        answer(kExchange, reply("zone-friends", members));
        answer(kPicture, png(10, 10));
        Slot s = makeSlot(InfeedAdNode::kTypeChatFriends);
        s.ad->show();
        settle(s.ad);
        EXPECT_EQ(s.title->getString(), c.title);
        EXPECT_EQ(s.detail->getString(), c.detail);
        EXPECT_EQ(s.ad->getLinkUrl(), "https://land.test/");
        s.root->removeFromParent();
    }
}

TEST_F(InfeedAdNodeTest, PictureFailuresAcrossRefreshes) {
    // Each refresh takes the next scripted reply of the exchange and of the picture.
    answer(kExchange,
           reply("zone-talk", "\"title\":\"First\",\"icon\":{\"url\":\"https://img.test/pic.png\"},"
                              "\"landingURL\":\"https://land.test/1\",\"trackings\":[\"https://t.test/1\"]"));
    answer(kExchange,
           reply("zone-talk", "\"title\":\"Second\",\"icon\":{\"url\":\"https://img.test/pic.png\"},"
                              "\"landingURL\":\"https://land.test/2\",\"trackings\":[\"https://t.test/2\"]"));
    answer(kExchange,
           reply("zone-talk", "\"title\":\"Third\",\"icon\":{\"url\":\"https://img.test/pic.png\"},"
                              "\"landingURL\":\"https://land.test/3\",\"trackings\":[\"https://t.test/3\"]"));
    // The first picture is good, the second can't be decoded and the third fails with a 404; each
    // meets the ad of the same number.
    answer(kPicture, png(150, 100));
    answer(kPicture, "not a picture");
    answer(kPicture, "gone", 404);
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->show();
    settle(s.ad);
    ASSERT_NE(s.bg->getChildByName("imageNode"), nullptr);
    EXPECT_EQ(s.title->getString(), "First");

    // A body that is no picture: nothing changes, no tracker.
    runFor(10.0);
    settle(s.ad);
    ASSERT_NE(s.bg->getChildByName("imageNode"), nullptr);
    EXPECT_EQ(s.title->getString(), "First");
    EXPECT_EQ(s.ad->getLinkUrl(), "https://land.test/1");
    // The size is reset although the first picture, 150 wide, is still on screen. The image size
    // therefore can't be used to tell whether a picture is showing.
    EXPECT_EQ(s.ad->getImageWidth(), 0);

    // A failed download: the texts, link and trackers move on; the old picture goes and none replaces it.
    runFor(10.0);
    settle(s.ad);
    EXPECT_EQ(s.bg->getChildByName("imageNode"), nullptr);
    EXPECT_EQ(s.title->getString(), "Third");
    EXPECT_EQ(s.ad->getLinkUrl(), "https://land.test/3");
    EXPECT_EQ(s.ad->getImpressionUrls(), std::vector<std::string>{"https://t.test/3"});
    // Three exchange requests, three pictures and the trackers of the first and third ads make
    // eight.
    waitTransfers(8);
    EXPECT_EQ(urlsFrom("https://t.test/"),
              (std::vector<std::string>{"https://t.test/1", "https://t.test/3"}));
}

TEST_F(InfeedAdNodeTest, TrackersThatAreWebAddressesGoOutOnEveryRefresh) {
    // Only trackers with "http" in them are sent (as written, so "HTTP://" is not), and of those only web
    // addresses.
    answer(kExchange, reply("zone-tl", "\"screenshots\":{\"url\":\"https://img.test/pic.png\"},"
                                       "\"landingURL\":\"https://land.test/\",\"trackings\":["
                                       "\"https://t.test/a\",\"no-scheme\",\"xhttp://t.test/b\",\"\","
                                       "\"HTTP://t.test/c\",\"javascript:http\",\"http://t.test/d\"]"));
    answer(kPicture, png(20, 20));
    // Needs its own reply because the common tracker pattern starts with "https".
    answer("http://t.test/d", "ok");
    Slot s = makeSlot(InfeedAdNode::kTypeChatTimeLine);
    s.ad->show();
    settle(s.ad);
    waitTransfers(4);
    runFor(10.0);
    settle(s.ad);
    waitTransfers(8);
    std::vector<std::string> trackers;
    std::vector<int> timeouts;
    for (const auto& t : fake->transfers()) {
        // What is neither the picture nor an exchange request is taken for a tracker, so an
        // unexpected address would show up in the list instead of being passed over.
        if (t.url != kPicture && t.url.find("/yie/ld/nad") == std::string::npos) {
            trackers.push_back(t.url);
            timeouts.push_back(t.connectTimeoutSeconds);
            EXPECT_EQ(t.type, engine::HttpRequest::Type::GET);
        }
    }
    // The second refresh sends both again, in the order of the ad's list: sending once holds for
    // one ad reply, not for the life of the node.
    EXPECT_EQ(trackers, (std::vector<std::string>{"https://t.test/a", "http://t.test/d", "https://t.test/a",
                                                  "http://t.test/d"}));
    EXPECT_EQ(timeouts, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 10);
    // sendImpIfNeed sends nothing more once they went out.
    s.ad->sendImpIfNeed();
    // Gives a request made by mistake a frame to go out before the count is checked.
    frames(1);
    EXPECT_EQ(fake->transferCount(), 8u);
}

TEST_F(InfeedAdNodeTest, TouchOpensTheLandingPageWhenItBegins) {
    answer(kExchange, fullAd("zone-talk", "icon", "Title", "https://land.test/1"));
    answer(kExchange, fullAd("zone-talk", "icon", "Title", "market://details?id=x"));
    answer(kPicture, png(30, 30));
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->show();
    settle(s.ad);
    auto* area = dynamic_cast<engine::Widget*>(s.touch->getChildByName("touchNode"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(area->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_TRUE(area->isTouchEnabled());

    // The press and the release are separate so the test can look in between. A finger of 0 would
    // mean that nothing took the press.
    const int finger = press("slot/touch/touchNode");
    ASSERT_NE(finger, 0);
    // The page is open while the finger is still down; the release that follows must not open it a
    // second time.
    EXPECT_EQ(opened(), std::vector<std::string>{"https://land.test/1"});
    release(finger);
    EXPECT_EQ(opened().size(), 1u);

    // The next ad's page is not a web address: the browser is not asked. One touch area still.
    runFor(10.0);
    settle(s.ad);
    // A refresh must not pile up areas, or a single touch would open the page several times.
    EXPECT_EQ(s.touch->getChildren().size(), 1u);
    // Drops the call of the first press, so an empty list means that this tap opened nothing.
    host::AppActivity::getInstance()->clearCalls();
    EXPECT_TRUE(tap("slot/touch/touchNode"));
    EXPECT_TRUE(opened().empty());
}

TEST_F(InfeedAdNodeTest, TouchAreaLeftBehindByAFreedNodeOpensNothing) {
    answer(kExchange, fullAd("zone-talk", "icon"));
    answer(kPicture, png(30, 30));
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->show();
    settle(s.ad);
    // Copied before the node is removed, as the counter is read after it has been freed.
    std::shared_ptr<int> freed = s.ad->freed;
    // Just the ad node goes. Its touch area is a child of the owner's touch layer, so it stays on
    // the stage.
    s.ad->removeFromParent();
    frames(1);
    ASSERT_EQ(*freed, 1);
    host::AppActivity::getInstance()->clearCalls();
    // The area left behind still takes the touch, but must not reach for the link of a node that
    // no longer exists.
    EXPECT_TRUE(tap("slot/touch/touchNode"));
    EXPECT_TRUE(opened().empty());
}

TEST_F(InfeedAdNodeTest, LongTextsAreCutAtAWholeCharacterWithAnEllipsis) {
    struct Case {
        float width, height;
        const char* value;
        const char* shown;
    };
    // 20-point font: ASCII 10 points wide, kana and emoji 20; a line is 24 high.
    const Case cases[] = {
        {100, 24, "", ""},
        {100, 24, "abc", "abc"},
        {100, 24, "abcdefghij", "abcdefghij"},
        {100, 24, "abcdefghijk", "abcdefg..."},
        {100, 24, "あいうえおかきく", "あいう..."},
        {100, 24, "😀😀😀😀😀😀😀", "😀😀😀..."},
        {100, 48, "あいうえおかきくけこさ", "あいうえおかきく..."},
        {100, 24, "abあいうえお", "abあい..."},
        // Nothing is left for the ellipsis: the whole value shows, cut by the box.
        {20, 24, "あい", "あい"},
    };
    // Neither shown nor put on a stage: fitting a text needs just the label and its box.
    InfeedAdNode* ad = InfeedAdNode::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Text* text = engine::Text::create("before", "", 20);
        text->setTextAreaSize(engine::Size(c.width, c.height));
        // The room is the box width times its number of lines, and the ellipsis takes 30 points of
        // it. In a 100-point line, 70 remain: seven letters or three kana. Two lines leave 170,
        // which is eight kana. "ab" and two kana take 60, and a third would pass 70. In the
        // 20-point box the ellipsis alone doesn't fit.
        ad->convertTextOverFlow(text, c.value);
        EXPECT_EQ(text->getString(), c.shown);
        EXPECT_EQ(text->getTextAreaSize(), engine::Size(c.width, c.height));
    }
    // A slot without a label is allowed: the call has to return without doing anything.
    ad->convertTextOverFlow(nullptr, "no text");
}

TEST_F(InfeedAdNodeTest, HomeSlotTitleRunsAsATicker) {
    answer(kExchange, fullAd("zone-main", "screenshots", "AD"));
    answer(kExchange, reply("zone-main", "\"screenshots\":{\"url\":\"https://img.test/pic.png\"},"
                                         "\"landingURL\":\"https://land.test/\",\"trackings\":[]"));
    answer(kPicture, png(64, 64));
    Slot s = makeSlot(InfeedAdNode::kTypeMain);
    s.ad->show();
    settle(s.ad);
    // The title and six spaces, 8 characters or 80 points. Four copies make the 320 points checked
    // below.
    const std::string period = "AD      ";
    EXPECT_EQ(s.title->getString(), period + period + period + period);
    // A width of 0 lifts the limit on the line, so the repeated title neither wraps nor gets cut;
    // the height stays the owner's.
    EXPECT_EQ(s.title->getTextAreaSize(), engine::Size(0, 24));
    EXPECT_FLOAT_EQ(s.title->getContentSize().width, 320); // 32 characters of 10 points
    EXPECT_EQ(s.detail->getString(), "Detail");

    // 40 points a second from (0, 9), back to the start after half the width (4 s).
    frames(1);
    EXPECT_FLOAT_EQ(s.title->getPositionY(), 9);
    runFor(1.0);
    // One second moves it 40 points, and the extra frame, a thirtieth of a second, adds 1.33.
    EXPECT_NEAR(s.title->getPositionX(), -40 - 40.0f / 30, 0.01);
    runFor(3.0);
    // After 4 s it has moved 160 points, half the width and exactly two periods, so the jump back
    // to the start shows the same letters in the same places. What remains is the one frame.
    EXPECT_NEAR(s.title->getPositionX(), -40.0f / 30, 0.01);

    // An empty title: the empty text, standing still.
    runFor(6.0);
    settle(s.ad);
    EXPECT_EQ(s.title->getString(), "");
    EXPECT_EQ(s.detail->getString(), "");
    // The ticker of the previous ad has to be stopped, or the emptied label would go on moving.
    EXPECT_EQ(s.title->getNumberOfRunningActions(), 0u);
}

TEST_F(InfeedAdNodeTest, RefreshesEveryIntervalFromShow) {
    answer(kExchange, fullAd("zone-talk", "icon"));
    answer(kPicture, png(30, 30));
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->setRefreshInterval(5);
    s.ad->show();
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 1u);
    // Just short of the 5 s interval, so a timer that fires early is caught; the 0.1 s below
    // completes it.
    runFor(4.9);
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 1u);
    runFor(0.1);
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 2u);
    // A second show restarts the timer instead of adding one.
    runFor(2.0);
    // Two seconds into the interval, show() requests an ad at once and counts 5 s from here. Had
    // the old timer lived on, it would have fired 3 s later, inside the 4.9 s below, and the count
    // would be 4 too soon.
    s.ad->show();
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 3u);
    runFor(4.9);
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 3u);
    runFor(0.1);
    settle(s.ad);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 4u);
}

TEST_F(InfeedAdNodeTest, HideAndStopUpdateEndTheRefreshes) {
    answer(kExchange, fullAd("zone-talk", "icon"));
    answer(kPicture, png(30, 30));
    Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
    s.ad->show();
    settle(s.ad);
    s.ad->hide();
    EXPECT_FALSE(s.ad->isVisible());
    // hide() also drops the link and the owner's picture area and labels, so the owner has to set
    // them again before the next show().
    EXPECT_EQ(s.ad->getLinkUrl(), "");
    EXPECT_EQ(s.ad->getBgImage(), nullptr);
    EXPECT_EQ(s.ad->getTtitleText(), nullptr);
    EXPECT_EQ(s.ad->getDetailText(), nullptr);
    // Three times the interval, so a timer still running would have made itself known.
    runFor(30.0);
    EXPECT_EQ(urlsFrom("https://ads.test/").size(), 1u);
    // The first show's two trackers go out on the client's thread: count from after them.
    waitTransfers(4);

    // Shown again without its nodes: the request runs, nothing shows and no tracker goes out.
    s.bg->removeAllChildrenWithCleanup(true);
    // The picture area was emptied first, so an image node found there later could come only from
    // the second show.
    const size_t before = fake->transferCount();
    s.ad->show();
    settle(s.ad);
    // One more frame, so that trackers sent by mistake would be in the count below.
    frames(1);
    EXPECT_EQ(fake->transferCount(), before + 2); // the exchange and the picture
    EXPECT_EQ(s.bg->getChildByName("imageNode"), nullptr);
    // Without a picture area and labels the ad can't appear, so the node stays hidden and reports
    // no impression.
    EXPECT_FALSE(s.ad->isVisible());
}

TEST_F(InfeedAdNodeTest, LeavingMidRequestFreesTheNodeAfterTheReplyWithoutTouchingTheScreen) {
    struct Case {
        const char* what;
        int exchangeDelayMs;
        int pictureDelayMs;
        int shows;
    };
    // The delays, in milliseconds, keep the chosen request open while the node leaves. In the last
    // case two show() calls have replies outstanding, and the first one to arrive must not free
    // the node under the second.
    const Case cases[] = {
        {"during the exchange request", 300, 0, 1},
        {"during the picture download", 0, 300, 1},
        {"with two refreshes running", 300, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTransport(std::make_shared<engine::FakeHttpTransport>());
        answer(kExchange, fullAd("zone-talk", "icon"), 200, c.exchangeDelayMs);
        answer(kPicture, png(30, 30), 200, c.pictureDelayMs);
        Slot s = makeSlot(InfeedAdNode::kTypeChatTalk);
        std::shared_ptr<int> freed = s.ad->freed;
        for (int i = 0; i < c.shows; ++i) {
            s.ad->show();
        }
        if (c.pictureDelayMs > 0) {
            // Two transfers mean that the picture has been asked for. Leaving earlier would repeat
            // the case of the exchange request.
            waitTransfers(2);
        }
        // The screen's own nodes stay alive here so a late touch of them would show.
        s.bg->retain();
        s.title->retain();
        // Takes the ad node off the stage with its slot; from here on just the running request
        // keeps it alive.
        s.root->removeFromParent();
        frames(1);
        // Still alive a frame later: the reply is going to call back into the node, so it can't be
        // freed before that.
        EXPECT_EQ(*freed, 0);
        // The wait needs the count to be exactly 1, so a node that is not released after its last
        // reply ends in a timeout.
        ASSERT_TRUE(drainUntil([&] { return *freed == 1; }));
        EXPECT_EQ(s.bg->getChildByName("imageNode"), nullptr);
        EXPECT_EQ(s.title->getString(), "owner title");
        EXPECT_TRUE(urlsFrom("https://t.test/").empty());
        // When the node leaves during the exchange request, the late reply must not start the
        // picture download. In the other case the download had already begun.
        EXPECT_EQ(urlsFrom(kPicture).size(), c.pictureDelayMs > 0 ? 1u : 0u);
        // Balances the retain calls above; the two nodes have lost their parent and are freed
        // here.
        s.bg->release();
        s.title->release();
    }
}

} // namespace
