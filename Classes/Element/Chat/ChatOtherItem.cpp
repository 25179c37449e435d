/*
 * Builds one row from a copy of its record: create allocates, initWithDTO loads the layout and
 * fills in title, date and mark, and a failure in either gives null. The mark replaces a
 * placeholder node in the layout.
 */
#include "Element/Chat/ChatOtherItem.h"

#include "Element/IconNoti.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Text.h"

#include <new>

ChatOtherItem* ChatOtherItem::create(const ChatOtherItemDTO& dto) {
    auto* item = new (std::nothrow) ChatOtherItem();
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

bool ChatOtherItem::initWithDTO(const ChatOtherItemDTO& record) {
    if (!Node::init()) {
        return false;
    }
    dto = record;
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    auto* message = csbNode->getChildByPath<engine::Text>("//message");
    auto* time = csbNode->getChildByPath<engine::Text>("//time");
    engine::Node* place = csbNode->getChildByPath("//noti");
    iconNoti = IconNoti::create(IconNoti::kTypeNoti);
    // With a missing icon rejected here, hideNew can use iconNoti directly.
    if (!message || !time || !place || !iconNoti) {
        engine::Log::print(engine::LogPriority::Error, "ChatOtherItem", "%s lacks a node of the row", kFile);
        return false;
    }
    message->setFontName("HiraKakuProN-W3");
    message->setString(dto.title);
    time->setString(dto.listDate);
    iconNoti->setNew(true);
    KVUtil::NodeUtil::swapChild(place, iconNoti);
    // Set last, because the mark was switched on before the swap and must end up following the
    // record.
    iconNoti->setNew(dto.isUnread);
    return true;
}

// Changes the picture only; the stored dto keeps its isUnread value.
void ChatOtherItem::hideNew() {
    iconNoti->setNew(false);
}
