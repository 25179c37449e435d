#pragma once

#include "engine/Widget.h"

#include <string>

namespace engine {
class WebView;
} // namespace engine

namespace Kelvani {

// The makers' page of their other apps in a web view, on a full-screen panel that slides up over the
// screen that owns it. Links of the "market" scheme leave the app through the browser.
class HouseWall : public engine::Widget {
public:
    enum kCategory {
        kCategoryGirl = 0,
        kCategoryAction = 1,
        kCategoryHouchi = 2,
        kCategoryOthers = 3,
    };

    static constexpr const char* kWallSceneFile = "csb/houseWall/wall_scene.csb";
    static constexpr const char* kCloseButtonFile = "csb/houseWall/btn_close.csb";
    static constexpr const char* kLoadingFile = "csb/houseWall/icon_loading.csb";
    static constexpr const char* kHeaderPicture = "csb/houseWall/wall_header.jpg";
    static constexpr const char* kPagePath = "/wall/";
    static constexpr const char* kMarketScheme = "market";
    static constexpr float kSlideSeconds = 0.75f;

    // Hidden, named "wallScene" and added to parent; null (nothing added) when it can't be built.
    static HouseWall* create(engine::Node* parent, kCategory category);
    bool init() override;

    virtual kCategory getCategory() const { return category; }
    virtual void setCategory(kCategory value) { category = value; }
    virtual engine::WebView* getWebView() const { return webView; }
    virtual void setWebView(engine::WebView* view) { webView = view; }

    void show();
    void onCloseWall(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The window scaled to 1136 design points high.
    static engine::Size getBaseWinSize();
    // Run in the loaded page: the "hottest" apps first, then those of this wall's category.
    std::string getScriptToOrderByCategory() const;

    // The class name the page gives the apps of a category.
    static const char* categoryClassName(kCategory value);
    // "http://" + the wall host + "/wall/".
    static std::string getPageUrl();
    // The web address a "market" link of the page opens; empty when it has none.
    static std::string browserUrlForMarketLink(const std::string& link);

    bool isUrlLoaded() const { return urlLoaded; }
    bool isPageFinished() const { return pageFinished; }

protected:
    HouseWall() = default;

private:
    void initWebView(float headerHeight);
    void loadPage();
    void onReload(engine::Ref* sender, engine::Widget::TouchEventType type);
    void setInnerVisible(const char* name, bool visible);

    bool urlLoaded = false;
    kCategory category = kCategoryOthers;
    engine::WebView* webView = nullptr;
    bool pageFinished = false;

    engine::Node* panel = nullptr;
};

} // namespace Kelvani
