/*
 * Builds one row of the chat friends list from a ChatTalkTopItemDTO. initWithDTO finds the
 * layout's nodes, puts a badge in place of its marker and then runs the setters, which use those
 * nodes without checking them. The item type picks the variant: a PR row gets its mark on the
 * badge, while an infeed row also hands its picture and title to an InfeedAdNode, from which
 * getDTO later reads the link.
 */
#include "Element/Chat/ChatFriendsItem.h"

#include "Data/GameData.h"
#include "Element/IconNoti.h"
#include "Framework/InfeedAdNode.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <new>

namespace {
constexpr const char* kTag = "ChatFriendsItem";
// A longer phrase wraps within this width.
constexpr float kPhraseWidth = 240;
constexpr float kPhraseHeight = 56;
} // namespace

ChatFriendsItem* ChatFriendsItem::create(const ChatTalkTopItemDTO& dto) {
    auto* item = new (std::nothrow) ChatFriendsItem();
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

// The record and its type are stored first, because the setters at the end read itemType. On
// false, create deletes the half-built row.
bool ChatFriendsItem::initWithDTO(const ChatTalkTopItemDTO& record) {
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
    engine::Node* place = csbNode->getChildByPath("//noti");
    iconNoti = IconNoti::create(IconNoti::kTypeNoti02);
    // One missing node fails the whole row, which is what lets the setters skip null checks.
    if (!thumbnail || !titleText || !msgText || !place || !iconNoti) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s lacks a node of the row", kFile);
        return false;
    }
    iconNoti->setAnchorPoint(place->getAnchorPoint());
    iconNoti->setPosition(place->getPosition());
    iconNoti->setNumber(0);
    csbNode->addChild(iconNoti, place->getLocalZOrder());
    place->removeFromParent();

    titleText->setFontName("HiraKakuProN-W6");
    msgText->setFontName("HiraKakuProN-W3");
    msgText->setTextHorizontalAlignment(engine::Label::HAlign::Left);
    setThumbnail(dto.thumbnail);
    setTitle(dto.name);
    setMsg(dto.friendPhrase);
    setPR();
    // Has to follow setThumbnail: an infeed row without a picture is hidden there and made visible
    // again here.
    setInfeedAd();
    return true;
}

// An infeed row's link is read from the ad node at the time of the call and written into the
// stored record; it is empty when there is no ad node.
ChatTalkTopItemDTO ChatFriendsItem::getDTO() {
    if (itemType == kTopItemInfeed) {
        dto.linkUrl = infeedAdNode ? infeedAdNode->getLinkUrl() : std::string();
    }
    return dto;
}

void ChatFriendsItem::setThumbnail(const std::string& file) {
    if (file.empty()) {
        thumbnail->setVisible(false);
        return;
    }
    thumbnail->setTexture(file);
    thumbnail->setVisible(true);
}

void ChatFriendsItem::setTitle(const std::string& title) {
    // Infeed titles get a fixed area of 410 by 70 and are centred in its height.
    if (itemType == kTopItemInfeed) {
        titleText->setTextAreaSize(engine::Size(410, 70));
        titleText->setTextVerticalAlignment(engine::Label::VAlign::Center);
    }
    titleText->setString(title);
}

// One line in its natural width while it fits; a longer phrase wraps.
void ChatFriendsItem::setMsg(const std::string& msg) {
    // The width goes back to 0 before measuring, so a phrase set earlier doesn't affect the
    // result. A phrase 300 wide is then wrapped into 240 by 56, while one exactly 240 wide stays
    // on one line.
    msgText->setTextAreaSize(engine::Size(0, kPhraseHeight));
    msgText->setString(msg);
    if (msgText->getContentSize().width > kPhraseWidth) {
        msgText->setTextAreaSize(engine::Size(kPhraseWidth, kPhraseHeight));
    }
}

// Infeed rows get the same mark in setInfeedAd instead, once their ad node exists.
void ChatFriendsItem::setPR() {
    if (itemType == kTopItemPR) {
        iconNoti->setPR(true);
    }
}

void ChatFriendsItem::setInfeedAd() {
    if (itemType != kTopItemInfeed) {
        return;
    }
    // The ad node is created and configured once, before its first show; a later call only shows
    // it again. If it can't be created, the row stays as the other setters left it, without the PR
    // mark.
    if (!infeedAdNode) {
        infeedAdNode = InfeedAdNode::create();
        if (!infeedAdNode) {
            return;
        }
        infeedAdNode->setRefreshInterval(
            static_cast<float>(GameData::getInstance()->getSetting().infeed_refresh_interval));
        infeedAdNode->setType(InfeedAdNode::kTypeChatFriends);
        infeedAdNode->setBgImage(thumbnail);
        infeedAdNode->setTtitleText(titleText);
        csbNode->addChild(infeedAdNode);
    }
    iconNoti->setPR(true);
    thumbnail->setVisible(true);
    infeedAdNode->show();
}
