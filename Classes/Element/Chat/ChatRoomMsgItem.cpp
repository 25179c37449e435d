/*
 * Builds one chat message from its DTO, choosing a layout by message kind and then filling it as a
 * text balloon, a stamp or a present card. create runs initWithDTO, which settles the icon and the
 * read state first, because the text and stamp setups need isRead for the time label. Each of the
 * three setups also computes the item's height and hangs the layout from the top edge. A player's
 * message that is still unread polls the clock through updateTimer until showReadAt adds the mark.
 */
#include "Element/Chat/ChatRoomMsgItem.h"

#include "Element/IconArrow.h"
#include "Service/ChatService.h"
#include "Utils/KVUtil.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kTag = "ChatRoomMsgItem";
constexpr const char* kFont = "HiraKakuProN-W3";
constexpr const char* kStampFolder = "csb/lirra/material/stamp/";

// The kinds that carry a speaker's icon. The player's own answers and the present card have none.
bool hasIcon(int type) {
    switch (type) {
    case kMsgCharaWord:
    case kMsgIgnore:
    case kMsgCharaStamp:
    case kMsgGroupWord:
    case kMsgGroupStamp:
    case kMsgPresentStamp:
        return true;
    default:
        return false;
    }
}

// Together with isStamp this covers the kinds csbPathOf knows except kMsgPresent, which is why
// initWithDTO can end in setupPresent without a further test.
bool isText(int type) {
    return type == kMsgCharaWord || type == kMsgIgnore || type == kMsgAnswerText || type == kMsgGroupWord;
}

bool isStamp(int type) {
    return type == kMsgCharaStamp || type == kMsgAnswerStamp || type == kMsgGroupStamp ||
           type == kMsgPresentStamp;
}

// The chosen answer of the player's message; an index the list doesn't have gives the empty text.
const std::string& entryAt(const std::vector<std::string>& list, int index) {
    // Static, because the function returns a reference that must outlive the call. The sign is
    // tested before the cast, since -1 as size_t would be a huge number.
    static const std::string empty;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : empty;
}
} // namespace

// Several kinds share a layout, and the setups find their nodes in it by name. An unknown kind
// gives null, which makes initWithDTO fail.
const char* ChatRoomMsgItem::csbPathOf(int msgItemType) {
    switch (msgItemType) {
    case kMsgCharaWord:
    case kMsgIgnore:
        return "csb/lirra/UI/res/chat_messe_contents_01.csb";
    case kMsgCharaStamp:
    case kMsgPresentStamp:
        return "csb/lirra/UI/res/chat_messe_contents_01_stamp.csb";
    case kMsgAnswerText:
        return "csb/lirra/UI/res/chat_messe_contents_02.csb";
    case kMsgAnswerStamp:
        return "csb/lirra/UI/res/chat_messe_contents_02_stamp.csb";
    case kMsgGroupWord:
        return "csb/lirra/UI/res/chat_messe_contents_03.csb";
    case kMsgGroupStamp:
        return "csb/lirra/UI/res/chat_messe_contents_03_stamp.csb";
    case kMsgPresent:
        return "csb/lirra/UI/res/chat_messe_present.csb";
    default:
        return nullptr;
    }
}

// The item is handed to the autorelease pool only after a successful init; a failed one is deleted
// directly. The caller has to add or retain the result to keep it.
ChatRoomMsgItem* ChatRoomMsgItem::create(const ChatRoomMsgItemDTO& msg) {
    auto* item = new (std::nothrow) ChatRoomMsgItem();
    if (!item) {
        return nullptr;
    }
    if (!item->initWithDTO(msg)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool ChatRoomMsgItem::initWithDTO(const ChatRoomMsgItemDTO& msg) {
    if (!Node::init()) {
        return false;
    }
    dto = msg;
    const char* path = csbPathOf(dto.msgItemType);
    if (!path) {
        engine::Log::print(engine::LogPriority::Error, kTag, "unknown message kind %d", dto.msgItemType);
        return false;
    }
    csbPath = path;
    csbNode = engine::LayoutLoader::createNode(csbPath);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    if (hasIcon(dto.msgItemType)) {
        setupIcon();
    }
    if (dto.msgItemType == kMsgGroupWord || dto.msgItemType == kMsgGroupStamp) {
        if (auto* name = csbNode->getChildByPath<engine::Text>("//name")) {
            name->setString(dto.charaName);
        }
    }
    // Has to come before setupText and setupStamp, which print the read mark according to isRead.
    setupReadState();
    if (isText(dto.msgItemType)) {
        return setupText();
    }
    if (isStamp(dto.msgItemType)) {
        return setupStamp();
    }
    return setupPresent();
}

bool ChatRoomMsgItem::isPlayerMsg() const {
    return dto.msgItemType == kMsgAnswerText || dto.msgItemType == kMsgAnswerStamp;
}

// Lays a touch widget of the icon's size over the sprite. The callback is looked up at the moment
// of the tap, so the owner may set it after create. A layout without the icon is accepted.
void ChatRoomMsgItem::setupIcon() {
    auto* icon = csbNode->getChildByPath<engine::Sprite>("//icon_chat_menber");
    if (!icon) {
        return;
    }
    icon->setTexture(dto.iconImage);
    auto* touch = engine::Widget::create();
    touch->setContentSize(icon->getContentSize());
    touch->setAnchorPoint(engine::Vec2(0, 0));
    touch->setPosition(0, 0);
    touch->setTouchEnabled(true);
    touch->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED && iconTapCallback) {
            iconTapCallback(dto);
        }
    });
    icon->addChild(touch);
}

// Messages of others leave here with isRead still true and no timer. For the player's own, a
// readAt of 100 seen at 97 starts a check once a second, and the first check at 100 or later shows
// the mark.
void ChatRoomMsgItem::setupReadState() {
    if (!isPlayerMsg()) {
        return;
    }
    isRead = KVUtil::TimeUtil::getNow() >= dto.readAt;
    if (!isRead) {
        schedule([this](float dt) { updateTimer(dt); }, 1.0f, kReadTimerKey);
    }
}

// With the mark the label has two lines, the mark above the time; without it, the time alone.
std::string ChatRoomMsgItem::timeText(bool withMark) const {
    std::string time;
    KVUtil::StringUtil::getTimeStringHHMM(dto.lastMsgAt, time);
    return withMark ? std::string(kReadMark) + "\n" + time : time;
}

bool ChatRoomMsgItem::setupText() {
    auto* text = csbNode->getChildByPath<engine::Text>("//text");
    auto* balloon = csbNode->getChildByPath("//baloon");
    readAtText = csbNode->getChildByPath<engine::Text>("//time");
    if (!text || !balloon || !readAtText) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s lacks text, baloon or time",
                           csbPath.c_str());
        return false;
    }
    // The padding is what the layout leaves between balloon and sample text, so it must be taken
    // before either is resized. A balloon of 200 by 80 around a text of 160 by 50 gives a margin
    // of 40 by 30.
    const engine::Size balloonSize = balloon->getContentSize();
    const engine::Size margin(balloonSize.width - text->getContentSize().width,
                              balloonSize.height - text->getContentSize().height);
    // A copy, as the conversion rewrites the string and dto must keep the original.
    std::string message = dto.msgItemType == kMsgAnswerText ? entryAt(dto.answerTexts, dto.result) : dto.msg;
    ChatService::getInstance()->convertChatMsgForDisplay(message);

    text->setFontName(kFont);
    const float areaHeight = text->getTextAreaSize().height;
    float width = 0;
    // The widest line sets the balloon; a line that already reaches the limit ends the measuring.
    for (const std::string& line : KVUtil::StringUtil::split(message, "\n")) {
        // A width of 0 lifts the wrapping, so the label reports the natural width of this single
        // line.
        text->setTextAreaSize(engine::Size(0, areaHeight));
        text->setString(line);
        width = std::max(width, text->getContentSize().width);
        if (width >= kMaxTextWidth) {
            break;
        }
    }
    // Lines of 120 and 400 give 330, and the long one wraps; lines of 120 and 200 give 200. The
    // area height of 0 then lets the label grow as tall as the wrapped message needs.
    width = std::min(width, kMaxTextWidth);
    text->setTextAreaSize(engine::Size(width, 0));
    text->setString(message);

    const engine::Size grown(text->getContentSize().width + margin.width,
                             text->getContentSize().height + margin.height);
    balloon->setContentSize(grown);
    const engine::Size layoutSize = csbNode->getContentSize();
    // With a layout height of 100, a balloon 90 high at Y 90 and the bottom margin of 30, the item
    // becomes 100 + 90 - 90 + 30 = 130 high.
    const float height = layoutSize.height + grown.height - balloon->getPositionY() + kBottomMargin;
    setContentSize(engine::Size(layoutSize.width, height));
    // Anchored by its upper left corner at the item's top edge, the layout keeps its head in place
    // while the extra height opens below.
    csbNode->setAnchorPoint(engine::Vec2(0, 1));
    csbNode->setPosition(0, height);

    readAtText->setFontName(kFont);
    readAtText->setString(timeText(isPlayerMsg() && isRead));
    // The time label follows the balloon's edge. If the balloon grew from 200 by 80 to 370 by 90,
    // the label drops by 10 and moves 170 to the right, or to the left for the player's message.
    const float dx = grown.width - balloonSize.width;
    const float dy = grown.height - balloonSize.height;
    readAtText->setPosition(readAtText->getPositionX() + (isPlayerMsg() ? -dx : dx),
                            readAtText->getPositionY() - dy);
    return true;
}

bool ChatRoomMsgItem::setupStamp() {
    auto* stamp = csbNode->getChildByPath<engine::Sprite>("//stamp_sample");
    readAtText = csbNode->getChildByPath<engine::Text>("//time");
    if (!stamp || !readAtText) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s lacks stamp_sample or time",
                           csbPath.c_str());
        return false;
    }
    const std::string& picture =
        dto.msgItemType == kMsgAnswerStamp ? entryAt(dto.myStampImages, dto.result) : dto.stampImage;
    // Without a picture name the sprite keeps the image from the layout.
    if (!picture.empty()) {
        stamp->setTexture(kStampFolder + picture);
    }
    // Measured after the texture is set, so that the height follows the actual stamp. The sum is
    // the same as for a balloon, with the stamp in its place.
    const engine::Size layoutSize = csbNode->getContentSize();
    const float height =
        layoutSize.height + stamp->getContentSize().height - stamp->getPositionY() + kBottomMargin;
    setContentSize(engine::Size(layoutSize.width, height));
    csbNode->setAnchorPoint(engine::Vec2(0, 1));
    csbNode->setPosition(0, height);
    readAtText->setFontName(kFont);
    readAtText->setString(timeText(dto.msgItemType == kMsgAnswerStamp && isRead));
    return true;
}

// The card keeps the layout's own height plus the margin. A missing text is tolerated, but a
// missing button fails the item. readAtText stays null for this kind.
bool ChatRoomMsgItem::setupPresent() {
    if (auto* text = csbNode->getChildByPath<engine::Text>("//text")) {
        text->setFontName(kFont);
        text->setString(dto.msg);
    }
    const engine::Size layoutSize = csbNode->getContentSize();
    const float height = layoutSize.height + kBottomMargin;
    setContentSize(engine::Size(layoutSize.width, height));
    csbNode->setAnchorPoint(engine::Vec2(0, 1));
    csbNode->setPosition(0, height);

    const std::string key = kPresentButton;
    addBtnDefaultInfo(key, csbNode, "//" + key, true);
    registerBtnFuncEnded(
        key, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { pushButton(sender, type); });
    engine::Button* button = getButton(key);
    if (!button) {
        engine::Log::print(engine::LogPriority::Error, kTag, "%s lacks btn_present", csbPath.c_str());
        return false;
    }
    auto* label = button->getChildByPath<engine::Text>("//text_0");
    if (dto.isPresentUnreceived) {
        if (label) {
            label->setString("今すぐ使う");
        }
    } else {
        if (label) {
            label->setString("受け取りました");
        }
        // A present already received stays visible but cannot be pressed; 153 of 255 is 60 percent
        // opacity.
        button->setEnabled(false);
        button->setOpacity(153);
    }
    return true;
}

void ChatRoomMsgItem::pushButton(engine::Ref*, ButtonVani::TouchEventType) {
    if (presentCallback) {
        presentCallback();
    }
}

void ChatRoomMsgItem::onExit() {
    unschedule(kReadTimerKey);
    Node::onExit();
}

// Runs once a second and stops itself after the first check that finds readAt reached.
void ChatRoomMsgItem::updateTimer(float) {
    if (KVUtil::TimeUtil::getNow() >= dto.readAt) {
        showReadAt();
        unschedule(kReadTimerKey);
    }
}

// Puts the mark in front of the time already shown. The search for the mark makes a second call
// harmless, and a present card, which has no time label, is left alone.
void ChatRoomMsgItem::showReadAt() {
    if (!readAtText) {
        return;
    }
    const std::string current = readAtText->getString();
    if (current.find(kReadMark) == std::string::npos) {
        readAtText->setString(std::string(kReadMark) + "\n" + current);
    }
    isRead = true;
}

// Does nothing for kinds without the present button. The arrow is created on the first call and
// reused afterwards, even when that first call asks to hide it.
void ChatRoomMsgItem::setTutorialPresentIconArrow(bool show) {
    engine::Button* button = getButton(kPresentButton);
    if (!button) {
        return;
    }
    if (!iconArrow) {
        iconArrow = IconArrow::create();
        if (!iconArrow) {
            return;
        }
        const engine::Size size = button->getContentSize();
        // Ten units in from the upper right corner: a button of 200 by 60 puts the arrow at 190,
        // 50.
        iconArrow->setPosition(size.width - 10, size.height - 10);
        button->addChild(iconArrow);
    }
    if (show) {
        iconArrow->show(IconArrow::kModeLoop);
    } else {
        iconArrow->hide();
    }
}
