/*
 * Shows one notice and fits the window's height to its text. setDTO() must come before show(): it
 * lays out the window and adds the close button under its key, while show() only stores the
 * callable and registers the handler through playIn(). A press on close reaches the callable by
 * way of noticeCB(), and hide() plays the window out.
 */
#include "Element/Chat/PopupChatOther.h"

#include "Element/Chat/ChatPopupAnimation.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Text.h"

bool PopupChatOther::init() {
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
    engine::Node* window = csbNode->getChildByName("window");
    // setDTO() moves these nodes without checking them, so a layout that lacks one is refused
    // here.
    if (!mask || !window || !window->getChildByName("line") ||
        !window->getChildByName<engine::Text>("title") || !window->getChildByName<engine::Text>("message") ||
        !window->getChildByName("btn_close")) {
        engine::Log::print(engine::LogPriority::Error, "PopupChatOther", "%s lacks a node of the window",
                           kFile);
        return false;
    }
    mask->setTouchEnabled(true); // taps outside the window stop here
    return true;
}

// The window keeps its top part and grows down by the message's extra height plus 10.
void PopupChatOther::setDTO(const ChatOtherItemDTO& entry) {
    dto = entry;
    engine::Node* window = csbNode->getChildByName("window");
    const engine::Size oldSize = window->getContentSize();
    engine::Node* line = window->getChildByName("line");
    auto* title = window->getChildByName<engine::Text>("title");
    auto* message = window->getChildByName<engine::Text>("message");
    engine::Node* close = window->getChildByName("btn_close");

    line->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Distances are kept from the top edge, because positions count from the bottom and the height
    // is about to change.
    const float lineGap = oldSize.height - line->getPositionY();
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setFontName("HiraKakuProN-W6");
    message->setAnchorPoint(engine::Vec2(0, 1));
    message->setFontName("HiraKakuProN-W3");
    const float messageGap = oldSize.height - message->getPositionY();
    // Must be read before the new string is set, or the growth below would come out as 0.
    const engine::Size before = message->getContentSize();
    message->setAnchorPoint(engine::Vec2(0.5f, 1));
    message->setTextAreaSize(engine::Size(540, 0));
    message->setString(dto.information);

    // With a window of 400 and a message going from 30 to 150, the height is 120 + 400 + 10 = 530;
    // a line that stood at 340, 60 below the top, goes to 470.
    const float newHeight = (message->getContentSize().height - before.height) + oldSize.height + 10;
    window->setContentSize(engine::Size(oldSize.width, newHeight));
    const float middle = oldSize.width / 2;
    message->setPosition(middle, newHeight - messageGap);
    line->setPosition(middle, newHeight - lineGap);
    title->setString(dto.title);
    title->setPosition(middle, newHeight - 13);
    close->setAnchorPoint(engine::Vec2(1, 1));
    close->setPosition(oldSize.width, newHeight);

    initBtn();
    addBtnDefaultInfo(kBtnClose, window, "//btn_close", true);
}

void PopupChatOther::show(std::function<void(Btn)> callback) {
    btnCallback = std::move(callback);
    ChatPopupAnimation::playIn(this, csbNode, kFile, kScheduleStartAnimation, [this] {
        registerBtnFuncEnded(kBtnClose,
                             [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushClose(s, t); });
    });
}

void PopupChatOther::hide(std::function<void()> done) {
    ChatPopupAnimation::playOut(csbNode, kFile, [this, done] {
        // done is how the caller hears that the window has played out; when it is empty, initBtn()
        // is skipped as well.
        if (done) {
            initBtn();
            done();
        }
    });
}

void PopupChatOther::pushClose(engine::Ref*, ButtonVani::TouchEventType) {
    noticeCB(kBtnClose);
}

void PopupChatOther::noticeCB(Btn btn) {
    if (btnCallback) {
        btnCallback(btn);
    }
}
