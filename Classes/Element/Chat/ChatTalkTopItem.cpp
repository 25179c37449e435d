/*
 * Builds one row of the chat list: a room, a PR entry or an in-feed ad, all from the same layout.
 * initWithDTO stores the kind first and then runs the setters, which consult itemType to decide
 * what applies to the row. Room rows show the time, the unread count and the waiting state, while
 * PR and ad rows hide the time and get the PR badge. An ad row also hands its picture and texts to
 * an InfeedAdNode.
 */
#include "Element/Chat/ChatTalkTopItem.h"

#include "Data/GameData.h"
#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Framework/InfeedAdNode.h"
#include "Service/ChatService.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <new>

namespace {
constexpr const char* kTag = "ChatTalkTopItem";
} // namespace

// Follows the usual factory pattern: null on failure, otherwise an autoreleased row that the
// caller must add or retain.
ChatTalkTopItem* ChatTalkTopItem::create(const ChatTalkTopItemDTO& dto) {
    auto* item = new (std::nothrow) ChatTalkTopItem();
    if (!item) {
        return nullptr;
    }
    if (!item->initWithDTO(dto)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool ChatTalkTopItem::isRoom() const {
    return itemType == kTopItemChara || itemType == kTopItemGroup;
}

bool ChatTalkTopItem::initWithDTO(const ChatTalkTopItemDTO& record) {
    if (!Node::init()) {
        return false;
    }
    dto = record;
    itemType = record.itemType;
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    thumbnail = csbNode->getChildByPath<engine::Sprite>("//icon_chat_menber");
    titleText = csbNode->getChildByPath<engine::Text>("//name");
    msgText = csbNode->getChildByPath<engine::Text>("//message");
    timeText = csbNode->getChildByPath<engine::Text>("//time");
    engine::Node* place = csbNode->getChildByPath("//noti");
    iconNoti = IconNoti::create(IconNoti::kTypeNoti02);
    if (!thumbnail || !titleText || !msgText || !timeText || !place || !iconNoti) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s lacks a node of the row", kFile);
        return false;
    }
    // The layout's "//noti" node is just a placeholder. The badge takes over its anchor, position
    // and drawing order, which must be read before the placeholder is removed.
    iconNoti->setAnchorPoint(place->getAnchorPoint());
    iconNoti->setPosition(place->getPosition());
    iconNoti->setNumber(0);
    csbNode->addChild(iconNoti, place->getLocalZOrder());
    place->removeFromParent();

    titleText->setFontName("HiraKakuProN-W6");
    msgText->setFontName("HiraKakuProN-W3");
    setThumbnail(dto.thumbnail);
    setTitle(dto.name);
    setMsg(dto.msg);
    setTime(dto.lastMsgAt);
    setCount(dto.unreadCount);
    setWaitForAnswer(dto.isWaitingAnswer);
    setPR();
    // Must follow setThumbnail: an ad row with no thumbnail file has its sprite hidden there and
    // made visible again here.
    setInfeedAd();

    if (ChatService::getInstance()->isChatTutorialTarget(dto)) {
        if (IconArrow* arrow = IconArrow::create()) {
            // Two thirds along the row, near the bottom: a width of 600 puts the arrow at 400, 20.
            arrow->setPosition(2 * getContentSize().width / 3, 20);
            arrow->show(IconArrow::kModeLoopRotated);
            csbNode->addChild(arrow);
        }
    }
    return true;
}

// An ad's link is asked from the ad node on each call and written into dto, so callers should
// fetch the record when they need it. Without an ad node the link is empty.
ChatTalkTopItemDTO ChatTalkTopItem::getDTO() {
    if (itemType == kTopItemInfeed) {
        dto.linkUrl = infeedAdNode ? infeedAdNode->getLinkUrl() : std::string();
    }
    return dto;
}

// An empty name hides the sprite and leaves its texture alone; a later name shows it again.
void ChatTalkTopItem::setThumbnail(const std::string& file) {
    if (file.empty()) {
        thumbnail->setVisible(false);
        return;
    }
    thumbnail->setTexture(file);
    thumbnail->setVisible(true);
}

void ChatTalkTopItem::setTitle(const std::string& title) {
    if (itemType == kTopItemInfeed) {
        titleText->setTextAreaSize(engine::Size(450, 35));
    }
    titleText->setString(title);
}

void ChatTalkTopItem::setMsg(const std::string& msg) {
    msgText->setTextAreaSize(engine::Size(360, 70));
    // Converted on a copy, since the conversion works in place.
    std::string text = msg;
    ChatService::getInstance()->convertChatMsgForDisplay(text);
    msgText->setString(text);
}

void ChatTalkTopItem::setTime(long at) {
    if (itemType == kTopItemPR || itemType == kTopItemInfeed) {
        timeText->setVisible(false);
        return;
    }
    std::string text;
    // A time of 0 stands for no message yet and leaves the label blank.
    if (at != 0) {
        KVUtil::StringUtil::getTimeStringHHMM(at, text);
    }
    timeText->setString(text);
}

// Ignored for PR and ad rows, whose badge shows the PR mark instead of a number.
void ChatTalkTopItem::setCount(int count) {
    if (isRoom()) {
        iconNoti->setNumber(count);
    }
}

void ChatTalkTopItem::setWaitForAnswer(bool waiting) {
    if (isRoom()) {
        iconNoti->setWaitForAnswer(waiting);
    }
}

void ChatTalkTopItem::setPR() {
    if (itemType == kTopItemPR) {
        iconNoti->setPR(true);
    }
}

// The ad node is created once; later calls reuse it and just show it again. If it cannot be
// created, the row stays as the setters left it, without the PR badge.
void ChatTalkTopItem::setInfeedAd() {
    if (itemType != kTopItemInfeed) {
        return;
    }
    if (!infeedAdNode) {
        infeedAdNode = InfeedAdNode::create();
        if (!infeedAdNode) {
            return;
        }
        infeedAdNode->setRefreshInterval(
            static_cast<float>(GameData::getInstance()->getSetting().infeed_refresh_interval));
        infeedAdNode->setType(InfeedAdNode::kTypeChatTalk);
        // The ad node works with the row's own sprite and labels, so they must have been found
        // before this point.
        infeedAdNode->setBgImage(thumbnail);
        infeedAdNode->setTtitleText(titleText);
        infeedAdNode->setDetailText(msgText);
        csbNode->addChild(infeedAdNode);
    }
    iconNoti->setPR(true);
    thumbnail->setVisible(true);
    infeedAdNode->show();
}
