/*
 * Works through a static list of campaigns from its back, one native dialog at a time.
 * showIfNeeded fills the list, show takes one entry, and onAnswer calls show again until the list
 * is empty or an answer other than 0 or 1 stops the chain.
 */
#include "Framework/KVPopupTovrel.h"

#include "Framework/CommonNativeBridge.h"
#include "Framework/TovrelManager.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"

#include <algorithm>
#include <cctype>

std::vector<TovrelInfo>& KVPopupTovrel::queue() {
    static std::vector<TovrelInfo> campaigns;
    return campaigns;
}

bool KVPopupTovrel::showIfNeeded() {
    TovrelManager* manager = TovrelManager::getInstance();
    if (!manager || manager->isShownThisRun()) {
        return false;
    }
    queue() = manager->getInfoList();
    if (queue().empty()) {
        return false;
    }
    // Set only once there is something to show, so an empty list leaves a later call free to try
    // again.
    manager->setShownThisRun(true);
    show();
    return true;
}

void KVPopupTovrel::show() {
    if (queue().empty()) {
        return;
    }
    // Copied before pop_back destroys the element; the callable then keeps its own copy until the
    // answer comes.
    const TovrelInfo info = queue().back();
    queue().pop_back();
    NativeExt::CommonNativeBridge::showReview([info](int button) { onAnswer(info, button); },
                                              info.title.c_str(), info.text.c_str(), "閉じる",
                                              info.buttonText.c_str(), nullptr);
}

void KVPopupTovrel::onAnswer(const TovrelInfo& info, int button) {
    if (button == 1) {
        if (isOpenableUrl(info.buttonUrl)) {
            engine::UrlOpener::open(info.buttonUrl);
        } else {
            engine::Log::write(engine::LogPriority::Warn, "KVPopupTovrel", "campaign link is not a web page");
        }
    }
    if (button == 0 || button == 1) {
        show();
    }
}

bool KVPopupTovrel::isOpenableUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    if (scheme.size() == url.size()) {
        return false;
    }
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}
