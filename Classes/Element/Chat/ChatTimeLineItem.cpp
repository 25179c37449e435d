/*
 * Builds one post from its record: loads the layout, fills it and ends by sizing the window.
 * windowSize carries the height through these steps: it starts as the layout's, the picture or ad
 * step corrects it, and setMessage() adds the text's growth and applies it. For an ad post an
 * InfeedAdNode takes over the picture area and the message text. A tap on a poster's icon leaves
 * through iconCallback.
 */
#include "Element/Chat/ChatTimeLineItem.h"

#include "Data/GameData.h"
#include "Framework/InfeedAdNode.h"
#include "Service/ChatService.h"
#include "Utils/KVUtil.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <new>

namespace {
constexpr const char* kFont = "HiraKakuProN-W3";
} // namespace

ChatTimeLineItem* ChatTimeLineItem::create(const ChatTimeLineItemDTO& dto) {
    auto* item = new (std::nothrow) ChatTimeLineItem();
    if (!item) {
        return nullptr;
    }
    // A failed item was never autoreleased, so it is deleted here. A good one is handed out
    // autoreleased, and the caller has to add it to a parent or retain it.
    if (!item->initWithDTO(dto)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool ChatTimeLineItem::initWithDTO(const ChatTimeLineItemDTO& record) {
    if (!Node::init()) {
        return false;
    }
    dto = record;
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    window = csbNode->getChildByPath("//winsow");
    picLayout = window ? window->getChildByName<engine::Layout>("pic") : nullptr;
    // The setters below use these nodes without a check, so a layout that lacks one of them fails
    // the item here.
    if (!picLayout || !csbNode->getChildByPath<engine::Text>("//message") ||
        !csbNode->getChildByPath<engine::Text>("//name") ||
        !csbNode->getChildByPath<engine::Text>("//time") ||
        !csbNode->getChildByPath<engine::Sprite>("//icon_chat_menber")) {
        engine::Log::print(engine::LogPriority::Error, "ChatTimeLineItem", "%s lacks a node of the post",
                           kFile);
        return false;
    }
    // Taken before setPicture() or setRectangle() corrects the height. setMessage() must run after
    // both, as it sizes the window from this value.
    windowSize = window->getContentSize();
    if (!dto.isAd) {
        setPicture();
    }
    setNameText();
    setTimeText();
    setThumbnail();
    if (dto.isAd) {
        setRectangle();
    }
    setMessage();
    return true;
}

ChatTimeLineItemDTO ChatTimeLineItem::getDTO() {
    if (dto.isAd) {
        // Asked anew on each call, as the ad on show can change; without the ad node the link is
        // empty.
        dto.linkUrl = infeedAdNode ? infeedAdNode->getLinkUrl() : std::string();
    }
    return dto;
}

void ChatTimeLineItem::setPicture() {
    if (!picLayout) {
        return;
    }
    if (dto.image.empty()) {
        // A window of 500 with a picture area of 300 becomes 200. Clearing picLayout makes a later
        // call return early, so the height isn't taken off twice.
        windowSize.height -= picLayout->getContentSize().height;
        picLayout->removeFromParent();
        picLayout = nullptr;
        return;
    }
    auto* picture = engine::Sprite::create(dto.image);
    if (picture) {
        picture->setAnchorPoint(engine::Vec2(0, 0));
        picture->setPosition(0, 0);
        picLayout->addChild(picture);
    }
}

void ChatTimeLineItem::setNameText() {
    auto* name = csbNode->getChildByPath<engine::Text>("//name");
    name->setFontName(kFont);
    name->setAnchorPoint(engine::Vec2(0, 1));
    name->setString(dto.name);
}

void ChatTimeLineItem::setTimeText() {
    auto* time = csbNode->getChildByPath<engine::Text>("//time");
    time->setAnchorPoint(engine::Vec2(0, 1));
    std::string text;
    KVUtil::StringUtil::getTimeStringHHMM(dto.msgAt, text);
    time->setString(text);
}

void ChatTimeLineItem::setThumbnail() {
    auto* icon = csbNode->getChildByPath<engine::Sprite>("//icon_chat_menber");
    icon->setTexture(dto.thumbnail);
    if (dto.isAd) {
        return; // a tap there is a tap on the post, which opens the ad
    }
    // The touch area is a widget laid over the icon, measured after setTexture() so that it reads
    // the size with the poster's picture.
    auto* touch = engine::Widget::create();
    touch->setContentSize(icon->getContentSize());
    touch->setAnchorPoint(engine::Vec2(0, 0));
    touch->setPosition(0, 0);
    touch->setTouchEnabled(true);
    touch->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchEvent(sender, type); });
    icon->addChild(touch);
}

void ChatTimeLineItem::onTouchEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::ENDED && iconCallback) {
        iconCallback(dto);
    }
}

void ChatTimeLineItem::setRectangle() {
    // Only the call that creates the node corrects the height; later ones just show it again.
    if (!infeedAdNode && picLayout) {
        infeedAdNode = InfeedAdNode::create();
        if (!infeedAdNode) {
            return;
        }
        infeedAdNode->setRefreshInterval(
            static_cast<float>(GameData::getInstance()->getSetting().infeed_refresh_interval));
        infeedAdNode->setType(InfeedAdNode::kTypeChatTimeLine);
        const engine::Size area = picLayout->getContentSize();
        picLayout->setContentSize(engine::Size(area.width, kAdPictureHeight));
        // Works both ways: an area of 300 gives 300 - 360 = -60, so the window grows by 60, while
        // one of 400 shrinks it by 40.
        windowSize.height -= area.height - kAdPictureHeight;
        infeedAdNode->setBgImage(picLayout);
        infeedAdNode->setTtitleText(csbNode->getChildByPath<engine::Text>("//message"));
        csbNode->addChild(infeedAdNode);
    }
    if (infeedAdNode) {
        infeedAdNode->show();
    }
}

// The window keeps its top edge and grows down by the text's growth; 10 of margin above and below it.
void ChatTimeLineItem::setMessage() {
    auto* message = csbNode->getChildByPath<engine::Text>("//message");
    message->setFontName(kFont);
    // Read before the string changes, as the growth below is measured against it.
    const engine::Size before = message->getContentSize();
    if (dto.isAd) {
        message->setTextAreaSize(engine::Size(kTextWidth, 35));
        message->setString(" ");
    } else {
        std::string text = dto.msg;
        ChatService::getInstance()->convertChatMsgForDisplay(text);
        message->setTextAreaSize(engine::Size(kTextWidth, 0));
        message->setString(text);
    }
    // A text going from 40 to 100 grows by 60: with a windowSize height of 500 the window becomes
    // 560, the item 580, and csbNode's top sits at 570.
    const float growth = message->getContentSize().height - before.height;
    window->setContentSize(engine::Size(windowSize.width, windowSize.height + growth));
    setContentSize(engine::Size(window->getContentSize().width, window->getContentSize().height + 20));
    csbNode->setAnchorPoint(engine::Vec2(0, 1));
    csbNode->setPositionY(getContentSize().height - 10);
}
