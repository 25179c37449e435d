// The house-ads wall on the recording web view: its tree on windows of other proportions, the slides, the
// page loaded once, the reload panel, the page script and the "market" links.
#include "Framework/HouseWall.h"
#include "Utils/BuildSettings.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "host/AppActivity.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using Kelvani::HouseWall;

// The scheme and the path come from the wall itself; the host and port come from the setting made
// in SetUp, so the two must be changed together.
const char* kPage = "http://wall.test:8080/wall/";

class HouseWallTest : public EngineTest {
protected:
    engine::Scene* scene = nullptr;

    // The activity and the settings are singletons that outlive a test, so calls recorded earlier
    // are cleared here, and the host is set before a test creates or shows a wall.
    void SetUp() override {
        host::AppActivity::getInstance()->install();
        host::AppActivity::getInstance()->clearCalls();
        BuildSettings::getInstance()->set(BuildSettings::kWallHost, "wall.test:8080");
        startScene();
    }

    // Kept apart from SetUp because the layout test needs a fresh scene after each change of the
    // window size.
    void startScene() {
        scene = engine::Scene::create();
        runScene(scene);
    }

    // These search the running scene on each call, so after startScene they answer for the new
    // scene's wall. The web view hangs directly under the wall, beside the panel "wallInner" and
    // not inside it, which is why it has its own path.
    HouseWall* wall() const { return find<HouseWall>("wallScene"); }
    engine::WebView* web() const { return find<engine::WebView>("wallScene/webView"); }
    engine::Node* inner(const std::string& name) const { return find("wallScene/wallInner/" + name); }

    // Lists the addresses handed to the browser since the last clearCalls, in the order of the
    // calls. A call whose first argument is not a string makes std::get throw, which fails the
    // test.
    static std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& call : host::AppActivity::getInstance()->callsTo("onLaunchBrowser")) {
            urls.push_back(std::get<std::string>(call.args.at(0)));
        }
        return urls;
    }
};

TEST_F(HouseWallTest, BuildsItsTreeScaledToTheWindow) {
    struct Case {
        float windowWidth, windowHeight;
        // A 1080 x 2400 window is divided by 2400 / 1136 = 2.113 and becomes 511.2 wide; a 768 x
        // 1024 one is divided by 0.901 and becomes 852 wide.
        float baseWidth; // the window scaled to 1136 high
    };
    const Case cases[] = {
        {640, 1136, 640},
        {1080, 2400, 1080 / (2400 / 1136.0f)}, // taller than 640 x 1136: narrower, everything scaled down
        {768, 1024, 768 / (1024 / 1136.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        // The order counts: the scene and the wall take their sizes from the window, so it is
        // resized before either is made.
        setWindowSize(c.windowWidth, c.windowHeight);
        startScene();
        // The artwork is drawn 640 wide, so the three windows give scales of 1, 0.799 and 1.331.
        // Heights stay on the 1136 base, while the header, the close button and the offsets follow
        // this scale.
        const float scale = c.baseWidth / 640;
        EXPECT_NEAR(HouseWall::getBaseWinSize().width, c.baseWidth, 0.01);
        EXPECT_EQ(HouseWall::getBaseWinSize().height, 1136);

        HouseWall* created = HouseWall::create(scene, HouseWall::kCategoryGirl);
        ASSERT_NE(created, nullptr);
        ASSERT_EQ(wall(), created);
        EXPECT_EQ(created->getCategory(), HouseWall::kCategoryGirl);
        // A new wall is in the tree but hidden until show() is called.
        EXPECT_FALSE(created->isVisible());
        EXPECT_TRUE(created->isTouchEnabled());
        EXPECT_TRUE(created->isSwallowTouches());
        EXPECT_NEAR(created->getContentSize().width, c.baseWidth, 0.01);
        EXPECT_EQ(created->getContentSize().height, 1136);

        engine::Node* panel = find("wallScene/wallInner");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLocalZOrder(), 1);
        EXPECT_NEAR(panel->getContentSize().width, c.baseWidth, 0.01);
        ASSERT_NE(inner("mask"), nullptr);
        EXPECT_NEAR(inner("mask")->getContentSize().width, c.baseWidth, 0.01);
        EXPECT_EQ(inner("mask")->getContentSize().height, 1136);

        // The layer that keeps touches from the screen behind.
        auto* blocker = dynamic_cast<engine::Widget*>(created->getChildren().at(0));
        ASSERT_NE(blocker, nullptr);
        // One below the panel's z-order of 1, so the blocker lies under the wall's own buttons and
        // doesn't take their touches.
        EXPECT_EQ(blocker->getLocalZOrder(), 0);
        EXPECT_TRUE(blocker->isTouchEnabled());
        EXPECT_TRUE(blocker->isSwallowTouches());
        EXPECT_NEAR(blocker->getContentSize().width, c.baseWidth, 0.01);

        engine::Sprite* header = nullptr;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The header is recognised by its picture among the panel's direct children, so this
            // check doesn't depend on a node name.
            if (sprite && sprite->getPictureName() == HouseWall::kHeaderPicture) {
                header = sprite;
            }
        }
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->getAnchorPoint(), engine::Vec2(0, 1));
        EXPECT_EQ(header->getPosition(), engine::Vec2(0, 1136));
        EXPECT_FLOAT_EQ(header->getScaleX(), scale);
        // The content size stays that of the picture; the node's scale does the fitting. On the
        // 852 wide base, 640 x 1.331 covers the full width.
        EXPECT_EQ(header->getContentSize(), engine::Size(640, 96));

        engine::Node* button = find("wallScene/wallInner/btn_close/Button_1");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(1, 1));
        // The named parent "btn_close" carries the position and the scale, while the button inside
        // is anchored at its top right corner. On the 511.2 wide base the corner lies near (503.2,
        // 1125.6).
        engine::Node* close = button->getParent();
        EXPECT_NEAR(close->getPositionX(), c.baseWidth - 10 * scale, 0.01);
        EXPECT_NEAR(close->getPositionY(), 1136 - 13 * scale, 0.01);
        EXPECT_FLOAT_EQ(close->getScaleX(), scale);

        ASSERT_NE(inner("failed"), nullptr);
        EXPECT_FALSE(inner("failed")->isVisible());
        ASSERT_NE(inner("icon_loadhing"), nullptr);
        // The icon's timeline already runs on the hidden wall, so show() finds it turning.
        EXPECT_EQ(inner("icon_loadhing")->getNumberOfRunningActions(), 1u);

        engine::WebView* view = web();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(created->getWebView(), view);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_NEAR(view->getContentSize().width, c.baseWidth, 0.01);
        // The web view starts at the bottom left and stops where the scaled header begins: at
        // scale 1 it is 1040 high, at 1.331 about 1008.
        EXPECT_NEAR(view->getContentSize().height, 1136 - 96 * scale, 0.01);
        EXPECT_EQ(view->getJavascriptInterfaceScheme(), "market");
        // Building the wall requests no page; the first show() does that.
        EXPECT_TRUE(view->loadedUrls().empty());
    }
}

TEST_F(HouseWallTest, LoadingIconTurnsUntilThePageHasLoaded) {
    HouseWall::create(scene, HouseWall::kCategoryGirl)->show();
    engine::Node* icon = inner("icon_loadhing");
    ASSERT_NE(icon, nullptr);
    const float before = icon->getRotation();
    runFor(0.5);
    EXPECT_NE(icon->getRotation(), before);
    runFor(1.0); // past the end of its timeline: it loops
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
    // The recording web view loads nothing by itself, so the test decides when the page counts as
    // finished.
    web()->finishLoading();
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(HouseWallTest, SlidesUpAndDownAndLoadsThePageOnce) {
    HouseWall* shown = HouseWall::create(scene, HouseWall::kCategoryGirl);
    shown->show();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(web()->isVisible());
    EXPECT_EQ(web()->loadedUrls(), std::vector<std::string>{kPage});
    // show() puts the wall one full height below the window at once, before a frame has run, so it
    // can't flash at its final place.
    EXPECT_EQ(shown->getPositionY(), -1136);
    runFor(0.1);
    // Exponential ease-out: most of the way after a few frames.
    EXPECT_GT(shown->getPositionY(), -1136 * 0.5);
    EXPECT_LT(shown->getPositionY(), 0);
    runFor(0.65);
    EXPECT_EQ(shown->getPosition(), engine::Vec2(0, 0));

    EXPECT_TRUE(tap("//Button_1"));
    // Halfway down the wall must still be visible: it is hidden at the end of the slide, not at
    // the tap.
    runFor(0.4);
    EXPECT_TRUE(shown->isVisible());
    runFor(0.4);
    EXPECT_EQ(shown->getPositionY(), -1136);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(web()->isVisible());

    shown->show();
    runFor(1.0);
    // The second show slides the same page back in. Another load here would lose the user's place
    // on the page.
    EXPECT_EQ(web()->loadedUrls().size(), 1u);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(web()->isVisible());
    EXPECT_EQ(shown->getPosition(), engine::Vec2(0, 0));
}

TEST_F(HouseWallTest, CloseDuringTheSlideUpSlidesDownFromWhereItIs) {
    HouseWall* shown = HouseWall::create(scene, HouseWall::kCategoryGirl);
    shown->show();
    runFor(0.1);
    const float reached = shown->getPositionY();
    ASSERT_LT(reached, 0);
    // Only the ended touch closes.
    engine::Widget* button = find<engine::Widget>("//Button_1");
    ASSERT_NE(button, nullptr);
    shown->onCloseWall(button, engine::Widget::TouchEventType::BEGAN);
    frames(1);
    // The BEGAN event left the slide up running, so the wall has risen further.
    EXPECT_GT(shown->getPositionY(), reached);
    const float now = shown->getPositionY();

    shown->onCloseWall(button, engine::Widget::TouchEventType::ENDED);
    // Follows the lowest point reached, frame by frame. A rise would mean that the slide up still
    // runs against the slide down, or that the wall jumped to its open position before leaving.
    // Comparing the end position alone would miss both.
    float lowest = now;
    bool wentUp = false;
    for (int frame = 0; frame < 23; ++frame) {
        frames(1);
        wentUp = wentUp || shown->getPositionY() > lowest;
        lowest = std::min(lowest, shown->getPositionY());
    }
    EXPECT_FALSE(wentUp);
    EXPECT_EQ(shown->getPositionY(), -1136);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(HouseWallTest, FailedFirstLoadOffersAReloadAndLaterFailuresAreIgnored) {
    HouseWall* shown = HouseWall::create(scene, HouseWall::kCategoryGirl);
    shown->show();
    runFor(1.0);
    web()->failLoading();
    // The web view has to be hidden on failure, or it would cover the reload panel.
    EXPECT_FALSE(web()->isVisible());
    EXPECT_FALSE(inner("icon_loadhing")->isVisible());
    EXPECT_TRUE(inner("failed")->isVisible());
    EXPECT_TRUE(shown->isVisible());

    EXPECT_TRUE(tap("//btn_reload"));
    // The reload asks for the same address again, so the list holds it twice.
    EXPECT_EQ(web()->loadedUrls(), (std::vector<std::string>{kPage, kPage}));
    EXPECT_TRUE(web()->isVisible());
    EXPECT_FALSE(inner("failed")->isVisible());
    // The turning icon doesn't come back for a reload; the web view is shown straight away
    // instead.
    EXPECT_FALSE(inner("icon_loadhing")->isVisible());

    web()->finishLoading();
    EXPECT_TRUE(shown->isPageFinished());
    // The ordering script ran once, for the load that finished; the failed one evaluated nothing.
    EXPECT_EQ(web()->evaluatedScripts(), std::vector<std::string>{shown->getScriptToOrderByCategory()});

    // A failure after the page has once shown (an in-page navigation) leaves it as it is.
    web()->failLoading();
    EXPECT_TRUE(web()->isVisible());
    EXPECT_FALSE(inner("failed")->isVisible());
}

TEST_F(HouseWallTest, PageScriptPutsTheHottestAppsFirstThenTheCategory) {
    // Builds the expected script for one CSS class. The runs of spaces belong to the text, since
    // the script is compared character by character.
    const auto block = [](const std::string& name) {
        return "        var hotApps = $('#js-service ." + name +
               "');        var services = $('#js-service');        for (var i = 0; i < hotApps.length; i++) {"
               "            services.prepend(hotApps[i]);        }        ";
    };
    const std::pair<HouseWall::kCategory, const char*> cases[] = {{HouseWall::kCategoryGirl, "girl"},
                                                                  {HouseWall::kCategoryAction, "action"},
                                                                  {HouseWall::kCategoryHouchi, "houchi"},
                                                                  {HouseWall::kCategoryOthers, "others"}};
    for (const auto& [category, name] : cases) {
        SCOPED_TRACE(name);
        // A wall made without a scene still knows its category, which is all the script needs.
        HouseWall* created = HouseWall::create(nullptr, category);
        ASSERT_NE(created, nullptr);
        // The category block comes first because each block prepends: what runs last ends on top.
        // With a list of x, g (girl) and h (hottest), the first block gives g, x, h and the second
        // h, g, x. Swapping the blocks would put the category above the hottest apps.
        EXPECT_EQ(created->getScriptToOrderByCategory(), block(name) + block("hottest"));
    }
}

TEST_F(HouseWallTest, MarketLinksLeaveThroughTheBrowserAndTheWallStays) {
    struct Case {
        const char* link;
        const char* opened; // null: nothing opened
    };
    const Case cases[] = {
        {"market://details?id=jp.example.app",
         "https://play.google.com/store/apps/details?id=jp.example.app"},
        {"market://details?id=jp.example.app&referrer=wall",
         "https://play.google.com/store/apps/details?id=jp.example.app&referrer=wall"},
        {"market://search?q=lirra", nullptr},
        {"market:javascript:alert(1)", nullptr},
    };
    HouseWall* shown = HouseWall::create(scene, HouseWall::kCategoryGirl);
    shown->show();
    runFor(1.0);
    web()->finishLoading();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        host::AppActivity::getInstance()->clearCalls();
        web()->openLink(c.link);
        EXPECT_EQ(opened(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        // The link must not reach the web view as a page, whether or not the browser was asked.
        EXPECT_EQ(web()->loadedUrls().size(), 1u);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(web()->isVisible());
        EXPECT_EQ(shown->getPosition(), engine::Vec2(0, 0));
        // No slide has begun either: following a link doesn't close the wall.
        EXPECT_EQ(shown->getNumberOfRunningActions(), 0u);
    }
    // Any other link stays in the web view.
    host::AppActivity::getInstance()->clearCalls();
    web()->openLink("https://wall.test/app/1");
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(web()->currentUrl(), "https://wall.test/app/1");
}

TEST_F(HouseWallTest, NothingBehindTheWallTakesATouchWhileItIsUp) {
    int clicks = 0;
    engine::Button* behind = engine::Button::create("csb/houseWall/images/btn_reload.png");
    behind->setName("behind");
    behind->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    behind->setPosition(engine::Vec2(320, 1090)); // under the header, where the web view doesn't reach
    behind->setTouchEnabled(true);
    behind->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    // Added before the wall is created, so the wall is the later child of the scene.
    scene->addChild(behind);
    HouseWall* created = HouseWall::create(scene, HouseWall::kCategoryGirl);

    EXPECT_TRUE(tap("behind"));
    EXPECT_EQ(clicks, 1); // a hidden wall lets touches through

    created->show();
    runFor(1.0);
    // tap reports true here as well, so its result doesn't tell who took the touch; the unchanged
    // click count does.
    EXPECT_TRUE(tap("behind"));
    EXPECT_EQ(clicks, 1);
}

} // namespace
