/*
 * Builds the share dialog from its layout, fills it for one network and hands the edited text and
 * the picture path to the matching native share call. show prepares the content while root is
 * hidden, then a one-shot timer reveals it and starts the opening timeline. Both buttons end in
 * closeField, which starts the closing timeline and puts the native keyboard and text field away.
 * That field is driven through the native bridge, not the node tree, so hiding root doesn't hide
 * it and its visibility is switched separately.
 */
#include "Element/Home/PopupShareAlert.h"

#include "Data/WordData.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/ShareNativeBridge.h"
#include "Framework/SoundManager.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/TextureCache.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {

// The opening and closing timelines share this tag, so playOnce can stop whichever still runs
// before it starts the next.
constexpr int kTimelineTag = 1000;

// Joins three dictionary entries with single spaces. The numbers are cast unchecked, so each must
// be a valid WordData::kWord.
std::string words(int a, int b, int c) {
    WordData* data = WordData::getInstance();
    return data->getWord(static_cast<WordData::kWord>(a)) + " " +
           data->getWord(static_cast<WordData::kWord>(b)) + " " +
           data->getWord(static_cast<WordData::kWord>(c));
}

} // namespace

PopupShareAlert* PopupShareAlert::create(ShareType type, const std::string& picturePath) {
    PopupShareAlert* alert = new (std::nothrow) PopupShareAlert(type, picturePath);
    if (alert && alert->init()) {
        alert->autorelease();
        return alert;
    }
    // Reached after a failed allocation or a failed init; deleting null does nothing, so both
    // cases share this path.
    delete alert;
    return nullptr;
}

bool PopupShareAlert::init() {
    if (!Node::init()) {
        return false;
    }
    root = engine::LayoutLoader::createNode(csbPath);
    if (!root) {
        return false;
    }
    addChild(root);
    setContentSize(engine::Size(901, 862));
    return true;
}

void PopupShareAlert::show() {
    panel = root->getChildByName("alert_panel");
    root->setVisible(false);
    if (auto* title = root->getChildByPath<engine::Text>("//alert_title")) {
        static const char* const titles[] = {"Twitter", "Facebook", "LINE"};
        // The enum value is the index: kShareTypeLine is 2 and picks titles[2], "LINE". The range
        // check keeps other values from reading outside the array.
        title->setString(shareType >= kShareTypeTwitter && shareType <= kShareTypeLine ? titles[shareType]
                                                                                       : "");
    }
    if (engine::Node* text = root->getChildByPath("//alert_text")) {
        text->setVisible(false);
    }
    NativeExt::CommonNativeBridge::initTextField(20, 80, 200, 150, "タップしてテキストを入力...");
    // Stays empty for Facebook, whose field then starts without a proposed text.
    std::string proposed;
    if (shareType == kShareTypeTwitter) {
        proposed = words(2, 4, 7);
    } else if (shareType == kShareTypeLine) {
        proposed = words(2, 6, 7);
    }
    NativeExt::CommonNativeBridge::setTextFieldString(proposed.c_str());
    // A capture written again under the same name must be read again.
    engine::TextureCache::getInstance()->removeTextureForKey(picturePath);
    if (auto* screenshot = root->getChildByPath<engine::ImageView>("//alert_screenshot")) {
        screenshot->loadTexture(picturePath);
    }
    if (auto* send = root->getChildByPath<engine::Button>("//alert_button_send")) {
        send->setTouchEnabled(true);
        send->addClickEventListener([this](engine::Ref* sender) { onShareAlertSend(sender); });
    }
    if (auto* cancel = root->getChildByPath<engine::Button>("//alert_button_cancel")) {
        cancel->setTouchEnabled(true);
        cancel->addClickEventListener([this](engine::Ref* sender) { onShareAlertCancel(sender); });
    }
    // root waits for this timer and the native field for the last frame of alert_show, so the
    // field doesn't appear ahead of the panel.
    scheduleOnce(
        [this](float) {
            root->setVisible(true);
            playOnce("alert_show", [] { NativeExt::CommonNativeBridge::setTextFieldVisible(true); });
        },
        0.01f, "SCHEDULE_ONCE_SHOW_SHARE_ALERT");
}

// Stopping the earlier timeline also drops its callback: a close during alert_show can't bring the
// text field up afterwards. If the timeline can't be loaded, onEnd isn't called.
void PopupShareAlert::playOnce(const std::string& name, std::function<void()> onEnd) {
    root->stopActionByTag(kTimelineTag);
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbPath);
    if (!timeline) {
        return;
    }
    timeline->setTag(kTimelineTag);
    root->runAction(timeline);
    timeline->play(name, false);
    timeline->setLastFrameCallFunc(std::move(onEnd));
}

// A null button, from a sender that isn't a Button, only skips the touch lock.
void PopupShareAlert::closeField(engine::Button* button) {
    hide(nullptr);
    if (button) {
        button->setTouchEnabled(false);
    }
    NativeExt::CommonNativeBridge::deleteKeyboard();
    NativeExt::CommonNativeBridge::setTextFieldVisible(false);
    SoundManager::getInstance()->playSE("se_01_tap", 1.0f);
}

void PopupShareAlert::onShareAlertSend(engine::Ref* sender) {
    // Must be read before closeField removes the keyboard and hides the field.
    const std::string text = NativeExt::CommonNativeBridge::getTextFieldString();
    switch (shareType) {
    case kShareTypeTwitter:
        NativeExt::ShareNativeBridge::shareTwitterRun(text.c_str(), picturePath.c_str());
        break;
    case kShareTypeFacebook:
        NativeExt::ShareNativeBridge::shareFacebookRun(text.c_str(), picturePath.c_str());
        break;
    case kShareTypeLine:
        NativeExt::ShareNativeBridge::shareLineRun(text.c_str(), picturePath.c_str());
        break;
    }
    closeField(dynamic_cast<engine::Button*>(sender));
}

void PopupShareAlert::onShareAlertCancel(engine::Ref* sender) {
    closeField(dynamic_cast<engine::Button*>(sender));
}

void PopupShareAlert::hide(std::function<void()>) {
    playOnce("alert_hide", [this] { root->setVisible(false); });
}
