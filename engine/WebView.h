#pragma once

#include "engine/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A recording stand-in of a web view: it loads nothing. It keeps the URLs asked for and the scripts to
// evaluate, and tests answer for the page: finished, failed, or a link of the JavaScript-interface
// scheme, which goes to the scheme callable instead of loading.
class WebView : public Widget {
public:
    using Callback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStart = std::function<bool(WebView* sender, const std::string& url)>;

    ENGINE_CREATE_FUNC(WebView)

    void loadURL(const std::string& url);
    void reload();
    void evaluateJS(const std::string& script) { scripts_.push_back(script); }
    void setJavascriptInterfaceScheme(const std::string& scheme) { scheme_ = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return scheme_; }
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    void setOnShouldStartLoading(ShouldStart callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(Callback callback) { finished_ = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { failed_ = std::move(callback); }
    void setOnJSCallback(Callback callback) { schemeCallback_ = std::move(callback); }

    // --- what tests read and answer
    const std::vector<std::string>& loadedUrls() const { return urls_; }
    const std::string& currentUrl() const { return current_; }
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // The page asked for last finished, or failed.
    void finishLoading();
    void failLoading();
    // The page follows a link: a link of the interface scheme reaches the scheme callable; any other
    // loads when the should-start callable (if any) agrees.
    void openLink(const std::string& url);

    const char* getTypeName() const override { return "WebView"; }
    std::string getDumpText() const override { return current_; }

private:
    WebView() = default;
    void answer(const Callback& callback);

    std::string scheme_;
    bool scalesPageToFit_ = false;
    ShouldStart shouldStart_;
    Callback finished_;
    Callback failed_;
    Callback schemeCallback_;
    std::vector<std::string> urls_;
    std::vector<std::string> scripts_;
    std::string current_;
};

} // namespace engine
