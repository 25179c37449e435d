/*
 * Records page requests without loading: openLink() sorts links, loadURL() asks permission, and
 * answer() reports outcomes for the current URL.
 */
#include "engine/WebView.h"

namespace engine {

void WebView::loadURL(const std::string& url) {
    if (shouldStart_) {
        // A copy runs, so the callable may replace itself.
        auto callable = shouldStart_;
        if (!callable(this, url)) {
            return;
        }
    }
    current_ = url;
    urls_.push_back(url);
}

void WebView::reload() {
    if (!current_.empty()) {
        urls_.push_back(current_);
    }
}

void WebView::answer(const Callback& callback) {
    if (callback) {
        retain(); // the callable may remove the view
        auto callable = callback;
        callable(this, current_);
        release();
    }
}

void WebView::finishLoading() {
    answer(finished_);
}

void WebView::failLoading() {
    answer(failed_);
}

void WebView::openLink(const std::string& url) {
    // The colon is part of the match: scheme "app" takes "app:x" but not "apple:x". Without a
    // callable the link is dropped.
    if (!scheme_.empty() && url.compare(0, scheme_.size() + 1, scheme_ + ":") == 0) {
        if (schemeCallback_) {
            retain();
            auto callable = schemeCallback_;
            callable(this, url);
            release();
        }
        return;
    }
    loadURL(url);
}

} // namespace engine
