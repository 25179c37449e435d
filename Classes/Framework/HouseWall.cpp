/*
 * Shows a web page of apps in a panel that slides over the game and swallows touches. init()
 * builds the blocker, the panel with header, close button and failure view, and then the web view
 * in the space below the header; the page itself is loaded on the first show(). The web view's
 * callbacks switch between the loading icon, the failure view and the page, reorder the finished
 * page by category, and pass store links to the system browser. The panel and the web view are
 * shown and hidden together, but through separate calls.
 */
#include "Framework/HouseWall.h"

#include "Framework/CommonNativeBridge.h"
#include "Utils/BuildSettings.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseExponentialOut.h"
#include "engine/HttpClient.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"
#include "engine/WebView.h"

#include <new>

namespace Kelvani {

namespace {

const char* kTag = "HouseWall";
const float kDesignHeight = 1136.0f;
const float kCloseRight = 10.0f;
const float kCloseTop = 13.0f;
// The platform draws its web view above the game's nodes.
const int kWebViewZOrder = 2;
const char* kMarketDetails = "market://details?";
const char* kStoreDetails = "https://play.google.com/store/apps/details?";

// Builds JavaScript that moves the apps of one class to the front of the list. Each is prepended
// in turn, so the group ends up reversed: A, B becomes B, A. The script relies on the page
// providing jQuery's $.
std::string orderBlock(const std::string& className) {
    return "        var hotApps = $('#js-service ." + className +
           "');        var services = $('#js-service');        for (var i = 0; i < hotApps.length; i++) {"
           "            services.prepend(hotApps[i]);        }        ";
}

} // namespace

HouseWall* HouseWall::create(engine::Node* parent, kCategory category) {
    auto* wall = new (std::nothrow) HouseWall();
    if (!wall) {
        return nullptr;
    }
    if (!wall->init()) {
        delete wall;
        return nullptr;
    }
    wall->autorelease();
    // Setting the category after init() is early enough, as it is first read when a page has
    // finished loading.
    wall->setCategory(category);
    wall->setName("wallScene");
    wall->setVisible(false);
    wall->webView->setVisible(false);
    // Without a parent the wall is only held by the autorelease pool, so the caller has to retain
    // or add it.
    if (parent) {
        parent->addChild(wall);
    }
    return wall;
}

// Converts the window to units in which its height is 1136, keeping the aspect ratio: 1080 x 1920
// becomes 639 x 1136. A height of zero gives width 0 and avoids the division.
engine::Size HouseWall::getBaseWinSize() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (win.height <= 0) {
        return engine::Size(0, kDesignHeight);
    }
    return engine::Size(win.width / (win.height / kDesignHeight), kDesignHeight);
}

bool HouseWall::init() {
    if (!engine::Widget::init()) {
        return false;
    }
    const engine::Size base = getBaseWinSize();

    // Nothing behind the wall may be touched while it is up.
    engine::Layout* blocker = engine::Layout::create();
    blocker->setContentSize(base);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    addChild(blocker, 0);
    setTouchEnabled(true);
    setSwallowTouches(true);

    panel = engine::LayoutLoader::createNode(kWallSceneFile);
    // The width is the divisor for scale below, so a panel without one is treated like a missing
    // layout.
    if (!panel || panel->getContentSize().width <= 0) {
        engine::Log::print(engine::LogPriority::Error, kTag, "wall panel can't be built: %s", kWallSceneFile);
        return false;
    }
    // Taken before the next line overwrites the panel's own size. A panel designed 320 wide in a
    // base 640 wide gives 2, which the header and close button then use.
    const float scale = base.width / panel->getContentSize().width;
    panel->setContentSize(base);
    setContentSize(panel->getContentSize());
    panel->setName("wallInner");
    addChild(panel, 1);

    float headerHeight = 0;
    if (engine::Sprite* header = engine::Sprite::create(kHeaderPicture)) {
        header->setAnchorPoint(engine::Vec2(0, 1));
        header->setPosition(engine::Vec2(0, base.height));
        header->setScale(scale);
        panel->addChild(header);
        // Kept without the scale, which is applied once when the value goes to initWebView().
        // Without a header it stays 0 and the web view fills the whole height.
        headerHeight = header->getContentSize().height;
    }
    if (engine::Node* mask = panel->getChildByName("mask")) {
        mask->setContentSize(base);
    }

    if (engine::Node* close = engine::LayoutLoader::createNode(kCloseButtonFile)) {
        if (auto* button = close->getChildByName<engine::Widget>("Button_1")) {
            button->setAnchorPoint(engine::Vec2(1, 1));
            button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                onCloseWall(sender, type);
            });
        } else {
            engine::Log::print(engine::LogPriority::Error, kTag, "no Button_1 in %s", kCloseButtonFile);
        }
        // The insets grow with the scale: at 2 the button sits 20 from the right edge and 26 below
        // the top.
        close->setPosition(engine::Vec2(base.width - kCloseRight * scale, base.height - kCloseTop * scale));
        close->setScale(scale);
        panel->addChild(close);
    }

    setInnerVisible("failed", false);
    if (engine::Node* loading = panel->getChildByName("icon_loadhing")) {
        if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLoadingFile)) {
            loading->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    if (auto* reload = panel->getChildByPath("failed/btn_reload")) {
        if (auto* button = dynamic_cast<engine::Widget*>(reload)) {
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onReload(sender, type); });
        }
    }

    initWebView(scale * headerHeight);
    // initWebView() returns nothing, so this test is what makes create() fail when no web view
    // could be made; show() and the other methods use webView unchecked.
    return webView != nullptr;
}

void HouseWall::initWebView(float headerHeight) {
    engine::WebView* view = engine::WebView::create();
    if (!view) {
        return;
    }
    const engine::Size base = getBaseWinSize();
    setWebView(view);
    view->setName("webView");
    view->setAnchorPoint(engine::Vec2(0, 0));
    // Anchored at the bottom left, the view reaches up to the header: a scaled header height of
    // 100 leaves 1036 of 1136.
    view->setContentSize(engine::Size(base.width, base.height - headerHeight));
    addChild(view, kWebViewZOrder);
    // Links with this scheme arrive in the JS callback below.
    view->setJavascriptInterfaceScheme(kMarketScheme);

    view->setOnJSCallback([](engine::WebView*, const std::string& link) {
        const std::string url = browserUrlForMarketLink(link);
        if (url.empty()) {
            engine::Log::write(engine::LogPriority::Warn, kTag,
                               "market link without a web address, not opened");
            return;
        }
        NativeExt::CommonNativeBridge::launchBrowser(url.c_str());
    });
    // A later failure (an in-page navigation) must not take a page that has shown away.
    view->setOnDidFailLoading([this](engine::WebView* sender, const std::string&) {
        if (pageFinished) {
            return;
        }
        // The web view lies above the panel, so it has to be hidden for the failure view to be
        // seen.
        sender->setVisible(false);
        setInnerVisible("icon_loadhing", false);
        setInnerVisible("failed", true);
    });
    view->setOnDidFinishLoading([this](engine::WebView* sender, const std::string&) {
        pageFinished = true;
        setInnerVisible("icon_loadhing", false);
        // Runs on each finished load, because a newly loaded page comes in its own order again.
        sender->evaluateJS(getScriptToOrderByCategory());
    });
}

// A missing child is skipped, so a layout without one of these parts still works.
void HouseWall::setInnerVisible(const char* name, bool visible) {
    if (engine::Node* node = panel ? panel->getChildByName(name) : nullptr) {
        node->setVisible(visible);
    }
}

std::string HouseWall::getPageUrl() {
    return "http://" + BuildSettings::getInstance()->getString(BuildSettings::kWallHost) + kPagePath;
}

void HouseWall::loadPage() {
    webView->loadURL(getPageUrl());
}

void HouseWall::show() {
    // Later openings keep the page that is already there; only the reload button loads it again.
    if (!urlLoaded) {
        loadPage();
        urlLoaded = true;
    }
    setVisible(true);
    webView->setVisible(true);
    setPosition(engine::Vec2(0, -engine::Director::getInstance()->getWinSize().height));
    // Also cancels a closing slide that is still running. Its last step would otherwise hide the
    // wall that was just opened.
    stopAllActions();
    runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0, 0))));
}

void HouseWall::onCloseWall(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    // Drops an opening slide or an earlier closing one, so that two moves don't compete for the
    // position.
    stopAllActions();
    const engine::Vec2 down(0, -getBaseWinSize().height);
    runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, down)),
        engine::CallFunc::create([this] {
            setVisible(false);
            webView->setVisible(false);
        })));
}

void HouseWall::onReload(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    loadPage();
    // Undoes what the failure callback did: the web view returns and the failure view goes.
    webView->setVisible(true);
    setInnerVisible("failed", false);
}

const char* HouseWall::categoryClassName(kCategory value) {
    switch (value) {
    case kCategoryGirl:
        return "girl";
    case kCategoryAction:
        return "action";
    case kCategoryHouchi:
        return "houchi";
    case kCategoryOthers:
        return "others";
    }
    // Reached only by a value outside the enumerators, for example one cast from an int.
    return "others";
}

// For kCategoryGirl the "girl" apps move to the front first and the "hottest" ones then go before
// them, so the page reads hottest, girl, rest. An app in both classes ends up with the hottest.
std::string HouseWall::getScriptToOrderByCategory() const {
    // Each block prepends its group, so the block run last puts its group first.
    return orderBlock(categoryClassName(category)) + orderBlock("hottest");
}

// Allowed web addresses pass through unchanged, and anything that is neither such an address nor a
// store details link gives an empty string, which the caller takes as "don't open".
std::string HouseWall::browserUrlForMarketLink(const std::string& link) {
    if (engine::HttpClient::isAllowedUrl(link)) {
        return link;
    }
    // The browser is only handed web addresses: a store link goes to the store's web page of the app.
    if (link.compare(0, std::char_traits<char>::length(kMarketDetails), kMarketDetails) == 0) {
        // Only the prefix is exchanged, question mark included, so a query such as id=abc is
        // carried over whole.
        return kStoreDetails + link.substr(std::char_traits<char>::length(kMarketDetails));
    }
    return "";
}

} // namespace Kelvani
