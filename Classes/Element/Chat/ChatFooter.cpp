/*
 * Builds the chat tab bar and keeps its buttons in step with the selected tab. One number serves
 * as index into kButtons, button key, button tag and ChatType value, which is how a tap is turned
 * into a tab. pushButton stores the new tab, tells tabCallback and refreshes the buttons;
 * setButtonType does the same without the callback.
 */
#include "Element/Chat/ChatFooter.h"

#include "Element/IconNoti.h"
#include "Service/ChatService.h"
#include "Utils/KVUtil.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"

#include <new>
#include <string>

namespace {
// The order has to follow the values of ChatType, and the length has to match kTabCount.
const char* const kButtons[] = {"btn_friends", "btn_talk", "btn_timeline", "btn_other"};
constexpr int kTabCount = 4;

// Swaps a layout placeholder for a badge that starts at 0. A null result is allowed for: the count
// setters check before use.
IconNoti* placeBadge(engine::Node* root, const char* placeholder) {
    IconNoti* badge = IconNoti::create(IconNoti::kTypeNoti);
    if (!badge) {
        return nullptr;
    }
    badge->setNumber(0);
    KVUtil::NodeUtil::swapChild(root->getChildByName(placeholder), badge);
    return badge;
}
} // namespace

ChatFooter* ChatFooter::create(ChatType selected) {
    auto* footer = new (std::nothrow) ChatFooter(selected);
    if (!footer) {
        return nullptr;
    }
    if (!footer->build()) {
        delete footer;
        return nullptr;
    }
    footer->autorelease();
    return footer;
}

bool ChatFooter::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    setIconNotiTalk(placeBadge(csbNode, "noti_01"));
    setIconNotiOther(placeBadge(csbNode, "noti_02"));

    initBtn();
    for (int key = 0; key < kTabCount; ++key) {
        addBtnDefaultInfo(key, csbNode, std::string("//") + kButtons[key], false);
        registerBtnFuncEnded(key, [this](engine::Ref* sender, engine::Widget::TouchEventType touch) {
            pushButton(sender, touch);
        });
        if (engine::Button* button = getButton(key)) {
            button->setTag(key);
        }
    }
    updateButton();
    return true;
}

// A tap is dropped while the service forbids changing tabs or no tabCallback is set, and the
// selection stays as it was.
void ChatFooter::pushButton(engine::Ref* sender, engine::Widget::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || !ChatService::getInstance()->canChangeChatTab() || !tabCallback) {
        return;
    }
    const int tag = button->getTag();
    if (tag < 0 || tag >= kTabCount) {
        return;
    }
    type = static_cast<ChatType>(tag);
    // type is already the new tab when the callback runs. The buttons are refreshed afterwards, so
    // a setButtonType call inside the callback wins, and the footer has to outlive the callback.
    tabCallback(type);
    updateButton();
}

void ChatFooter::setButtonType(ChatType selected) {
    type = selected;
    updateButton();
}

void ChatFooter::setNotiTalkCount(int count) {
    if (iconNotiTalk) {
        iconNotiTalk->setNumber(count);
    }
}

void ChatFooter::setNotiOtherCount(int count) {
    if (iconNotiOther) {
        iconNotiOther->setNumber(count);
    }
}

int ChatFooter::getButtonOpacity(ChatType key) const {
    return key == type ? kOpacitySelected : kOpacityOther;
}

// The selected tab is disabled at full opacity; the others are enabled at 153 of 255, or 60
// percent.
void ChatFooter::updateButton() {
    for (int key = 0; key < kTabCount; ++key) {
        engine::Button* button = getButton(key);
        if (!button) {
            continue;
        }
        button->setTag(key);
        button->setEnabled(key != type);
        button->setOpacity(getButtonOpacity(static_cast<ChatType>(key)));
    }
}
