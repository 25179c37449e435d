/*
 * Shows a profile card and reports which of its buttons was pressed. init() refuses a layout
 * without the mask or the window, since the other methods use the window unchecked. setDTO() and
 * setHeartBarPercent() fill the card, show() wires the buttons and plays it in, and hide() plays
 * it out. A press goes through noticeCB() to the callable given to show().
 */
#include "Element/Chat/PopupChatFriends.h"

#include "Element/Chat/ChatPopupAnimation.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

bool PopupChatFriends::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    auto* mask = csbNode->getChildByName<engine::Widget>("mask");
    if (!mask || !csbNode->getChildByName("window")) {
        engine::Log::print(engine::LogPriority::Error, "PopupChatFriends", "%s lacks mask or window", kFile);
        return false;
    }
    mask->setTouchEnabled(true); // taps outside the window stop here
    return true;
}

void PopupChatFriends::setDTO(const ChatTalkTopItemDTO& entry) {
    dto = entry;
    engine::Node* window = csbNode->getChildByName("window");
    // The labels and pictures are optional: a name the layout lacks is skipped and the rest is
    // still filled.
    auto setText = [window](const char* name, const std::string& text) {
        if (auto* label = window->getChildByPath<engine::Text>(std::string("//") + name)) {
            label->setString(text);
        }
    };
    setText("name", dto.name);
    setText("name_02", dto.friendNameSub);
    setText("message", dto.friendPhrase);
    if (auto* icon = window->getChildByPath<engine::Sprite>("//icon_chat_menber")) {
        icon->setTexture(dto.thumbnail);
    }
    if (auto* picture = window->getChildByPath<engine::Sprite>("//chat_friends_pic")) {
        picture->setTexture(dto.friendsPic);
    }
    for (const char* name : {"text_01", "text_02", "text_03"}) {
        if (engine::Node* text = window->getChildByPath(std::string("//") + name)) {
            text->setVisible(false);
        }
    }
}

void PopupChatFriends::setHeartBarPercent(float percent) {
    if (auto* bar = csbNode->getChildByName("window")->getChildByPath<engine::LoadingBar>("//hart_bar")) {
        bar->setPercent(percent);
    }
}

void PopupChatFriends::show(bool talkEnabled, std::function<void(Btn)> callback) {
    btnCallback = std::move(callback);
    initBtn();
    engine::Node* window = csbNode->getChildByName("window");
    // The buttons are added before getButton() looks the talk button up by its key.
    addBtnDefaultInfo(kBtnLike, window, "//btn_like", true);
    addBtnDefaultInfo(kBtnTalk, window, "//btn_talk", true);
    addBtnDefaultInfo(kBtnClose, window, "//btn_close", true);
    if (!talkEnabled) {
        if (engine::Button* talk = getButton(kBtnTalk)) {
            // Disabled and also faded to 76 of 255, about 30 percent, so that it looks
            // unavailable.
            talk->setEnabled(false);
            talk->setOpacity(76);
        }
    }
    // The handlers are registered in the callable handed to playIn(), not at once, so the buttons
    // added above don't report to btnCallback until it has run.
    ChatPopupAnimation::playIn(this, csbNode, kFile, kScheduleStartAnimation, [this] {
        registerBtnFuncEnded(kBtnLike,
                             [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushLike(s, t); });
        registerBtnFuncEnded(kBtnTalk,
                             [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushTalk(s, t); });
        registerBtnFuncEnded(kBtnClose,
                             [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushClose(s, t); });
    });
}

void PopupChatFriends::hide(std::function<void()> done) {
    ChatPopupAnimation::playOut(csbNode, kFile, [this, done] {
        // With an empty done the card still plays out, but initBtn() isn't called.
        if (done) {
            initBtn();
            done();
        }
    });
}

void PopupChatFriends::pushLike(engine::Ref*, ButtonVani::TouchEventType) {
    noticeCB(kBtnLike);
}

void PopupChatFriends::pushTalk(engine::Ref*, ButtonVani::TouchEventType) {
    noticeCB(kBtnTalk);
}

void PopupChatFriends::pushClose(engine::Ref*, ButtonVani::TouchEventType) {
    noticeCB(kBtnClose);
}

void PopupChatFriends::noticeCB(Btn btn) {
    // The callable stays set after a press, so further presses are reported too; an empty one
    // makes a press do nothing.
    if (btnCallback) {
        btnCallback(btn);
    }
}
