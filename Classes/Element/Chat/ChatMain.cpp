/*
 * Builds the page from its layout, fills one list with the rows of the current tab and turns taps
 * on those rows into callbacks. A tab tap in the footer runs through onTab to setType, which
 * stores the type and then refreshes title, rows and footer from it. updateList picks the record
 * and row class for the type, setListItem empties the list, and addListItem appends each row and
 * grows the sizes. The list view sits inside a scroll view and both are resized together, with
 * listHeight as the running total.
 */
#include "Element/Chat/ChatMain.h"

#include "Element/Chat/ChatFooter.h"
#include "Element/Chat/ChatFriendsItem.h"
#include "Element/Chat/ChatHeader.h"
#include "Element/Chat/ChatOtherItem.h"
#include "Element/Chat/ChatTalkTopItem.h"
#include "Element/Chat/ChatTimeLineItem.h"
#include "Framework/CommonNativeBridge.h"
#include "Service/ChatService.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {
// Indexed directly by the ChatType value, so the order must match the enum from Friends to Other.
// Callers check isTab first to stay inside the array.
const char* const kTitles[] = {"Friends", "Talk", "TimeLine", "Other"};

bool isTab(int type) {
    return type >= kChatTypeFriends && type <= kChatTypeOther;
}
} // namespace

ChatMain* ChatMain::create(ChatHeader* header) {
    auto* page = new (std::nothrow) ChatMain(header);
    if (!page) {
        return nullptr;
    }
    if (!page->build()) {
        delete page;
        return nullptr;
    }
    // From here the autorelease pool owns the page, so the caller has to add it to a parent or
    // retain it to keep it.
    page->autorelease();
    return page;
}

bool ChatMain::build() {
    if (!Node::init()) {
        return false;
    }
    chatService = ChatService::getInstance();
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode || !chatService) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    if (!buildList()) {
        return false;
    }

    // The footer starts on Talk to match the initial value of type. It has to exist before
    // updateList below, which sets the Talk badge only when there is a footer.
    ChatFooter* bar = ChatFooter::create(kChatTypeTalk);
    if (!bar) {
        return false;
    }
    bar->setAnchorPoint(engine::Vec2(0, 0));
    bar->setPosition(0, 100);
    bar->tabCallback = [this](ChatType tab) { onTab(tab); };
    csbNode->addChild(bar);
    setFooter(bar);

    updateList();
    updateHeader();
    scrollView->jumpToTop();
    footer->setNotiOtherCount(chatService->getUnReadChatOtherCount());
    return true;
}

bool ChatMain::buildList() {
    // updateList calls this again when there is no scroll view, so an existing one is kept.
    if (scrollView) {
        return true;
    }
    engine::Node* placeholder = csbNode->getChildByName("ListView");
    if (!placeholder) {
        engine::Log::print(engine::LogPriority::Error, "ChatMain", "%s has no list area", kFile);
        return false;
    }
    const engine::Size size = placeholder->getContentSize();
    engine::ListView* list = engine::ListView::create();
    engine::ScrollView* scroll = engine::ScrollView::create();
    if (!list || !scroll) {
        return false;
    }
    list->setContentSize(size);
    list->setInnerContainerSize(size);
    // Anchored at its top left corner, the list can be placed by its top edge: a y equal to the
    // inner container's height puts the first row at the top.
    list->setAnchorPoint(engine::Vec2(0, 1));
    // The inner list takes no touches itself, which leaves the dragging to the scroll view around
    // it.
    list->setTouchEnabled(false);
    list->setScrollBarEnabled(false);

    scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
    scroll->setScrollBarEnabled(false);
    scroll->setContentSize(size);
    scroll->setAnchorPoint(placeholder->getAnchorPoint());
    scroll->setPosition(placeholder->getPosition());
    scroll->addChild(list);

    csbNode->addChild(scroll, placeholder->getLocalZOrder());
    // The placeholder goes last, after its size, anchor, position and z-order have been taken over
    // by the scroll view.
    placeholder->removeFromParent();
    list->setPosition(0, scroll->getInnerContainerSize().height);
    setScrollView(scroll);
    setListView(list);
    return true;
}

void ChatMain::onTab(ChatType tab) {
    if (!isTab(tab)) {
        return;
    }
    // The screen is reported for a tap on the tab only; a direct setType call sends nothing.
    if (tab == kChatTypeTimeLine) {
        NativeExt::CommonNativeBridge::sendScreen(kTimeLineScreen);
    }
    setType(tab);
}

void ChatMain::setType(ChatType newType) {
    const ChatType old = type;
    // Stored first, because updateHeader and updateList both read the field. Choosing the same tab
    // again refreshes its rows but skips the jump to the top, so the reader's place is kept.
    type = newType;
    updateHeader();
    updateList();
    if (footer) {
        footer->setButtonType(newType);
    }
    if (newType != old && scrollView) {
        scrollView->jumpToTop();
    }
}

void ChatMain::updateHeader() {
    if (header && isTab(type)) {
        header->setTitle(kTitles[type]);
    }
}

void ChatMain::updateList() {
    if (!isTab(type)) {
        return;
    }
    if (!scrollView && !buildList()) {
        return;
    }
    // A refresh keeps the visible rows where they are.
    const engine::Vec2 kept = scrollView->getInnerContainerPosition();
    switch (type) {
    case kChatTypeFriends:
        setListItem<ChatTalkTopItemDTO, ChatFriendsItem>(type, chatService->getFriendsItemList());
        break;
    case kChatTypeTalk:
        setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(type, chatService->getTalkTopItemList());
        break;
    case kChatTypeTimeLine: {
        std::vector<ChatTimeLineItemDTO> posts;
        chatService->getTimeLineHistoryForDisplay(posts);
        setListItem<ChatTimeLineItemDTO, ChatTimeLineItem>(type, posts);
        break;
    }
    case kChatTypeOther:
        setListItem<ChatOtherItemDTO, ChatOtherItem>(type, chatService->getOtherItemList());
        break;
    }
    // Each addListItem call may have moved the container, so the position from before the rebuild
    // is put back once the rows are in.
    scrollView->setInnerContainerPosition(kept);
    if (type == kChatTypeTalk && footer) {
        footer->setNotiTalkCount(chatService->getUnReadChatMsgTotalCount());
    }
}

// The rows are rebuilt only while Talk is showing, but the unread badge is updated on whichever
// tab is open.
void ChatMain::updateTalkTop() {
    if (type == kChatTypeTalk) {
        updateList();
    }
    if (footer) {
        footer->setNotiTalkCount(chatService->getUnReadChatMsgTotalCount());
    }
}

template <class DTO, class Item> void ChatMain::setListItem(ChatType listType, const std::vector<DTO>& list) {
    if (!listView) {
        return;
    }
    listView->removeAllItems();
    // Must be reset together with the rows, since addListItem adds each new row's height to it.
    listHeight = 0;
    // A copy: the model's list may be rebuilt while rows are made.
    const std::vector<DTO> entries = list;
    for (const DTO& entry : entries) {
        addListItem<DTO, Item>(listType, entry);
    }
}

template <class DTO, class Item> void ChatMain::addListItem(ChatType listType, const DTO& entry) {
    if (!scrollView || !listView) {
        return;
    }
    scrollView->setScrollBarEnabled(false);
    engine::Vec2 kept = scrollView->getInnerContainerPosition();

    Item* row = Item::create(entry);
    if (row) {
        // onTouchesItem looks the row up under its wrapper by this name. Rows can share it because
        // each search covers one wrapper.
        row->setName(kItemName);
    }
    engine::Widget* wrapper = engine::Widget::createTouchableWrapper(
        row,
        [this](engine::Ref* sender, engine::Widget::TouchEventType touch) { onTouchesItem(sender, touch); });
    if (!wrapper) {
        engine::Log::print(engine::LogPriority::Error, "ChatMain", "a list row could not be made");
        scrollView->setScrollBarEnabled(true);
        return;
    }
    listView->pushBackCustomItem(wrapper);

    const float rowHeight = wrapper->getContentSize().height;
    listHeight += rowHeight;
    const float width = listView->getContentSize().width;
    listView->setContentSize(engine::Size(width, listHeight));
    listView->setInnerContainerSize(engine::Size(width, listHeight));
    // The container is never shorter than the view. With a view of 600 and rows totalling 250 it
    // stays 600 and the list's top is at y 600; with rows totalling 900 both are 900.
    scrollView->setInnerContainerSize(
        engine::Size(width, std::max(scrollView->getContentSize().height, listHeight)));
    listView->setPosition(0, scrollView->getInnerContainerSize().height);

    // The list hangs from the top of the container, so extra height pushes the present rows up.
    // Lowering the container by the same amount holds them still: at y -400, a row 100 high gives
    // -500. A container at the origin stays there.
    if (kept.x != 0 || kept.y != 0) {
        kept.y -= rowHeight;
        scrollView->setInnerContainerPosition(kept);
    } else {
        scrollView->setInnerContainerPosition(engine::Vec2(0, 0));
    }

    // Compiled for time line rows only, so the other row classes need no iconCallback. The page's
    // callable is looked up at the time of the tap and may be set after the rows are made.
    if constexpr (std::is_same<Item, ChatTimeLineItem>::value) {
        (void)listType;
        row->iconCallback = [this](const ChatTimeLineItemDTO& post) {
            if (timeLineIconCallback) {
                timeLineIconCallback(post);
            }
        };
    }
    scrollView->setScrollBarEnabled(true);
}

// The template bodies live in this source file, so other sources can link only to the pairs
// instantiated here. A new row class needs its own lines here as well as a case in updateList.
template void ChatMain::addListItem<ChatTalkTopItemDTO, ChatFriendsItem>(ChatType, const ChatTalkTopItemDTO&);
template void ChatMain::addListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(ChatType, const ChatTalkTopItemDTO&);
template void ChatMain::addListItem<ChatTimeLineItemDTO, ChatTimeLineItem>(ChatType,
                                                                           const ChatTimeLineItemDTO&);
template void ChatMain::addListItem<ChatOtherItemDTO, ChatOtherItem>(ChatType, const ChatOtherItemDTO&);
template void
ChatMain::setListItem<ChatTalkTopItemDTO, ChatFriendsItem>(ChatType, const std::vector<ChatTalkTopItemDTO>&);
template void
ChatMain::setListItem<ChatTalkTopItemDTO, ChatTalkTopItem>(ChatType, const std::vector<ChatTalkTopItemDTO>&);
template void
ChatMain::setListItem<ChatTimeLineItemDTO, ChatTimeLineItem>(ChatType,
                                                             const std::vector<ChatTimeLineItemDTO>&);
template void ChatMain::setListItem<ChatOtherItemDTO, ChatOtherItem>(ChatType,
                                                                     const std::vector<ChatOtherItemDTO>&);

// One unset callable blocks taps on every tab. This lets onTouchesItem call them unchecked, where
// an empty std::function would throw.
bool ChatMain::callbacksSet() const {
    return friendsItemCallback && talkItemCallback && timeLineItemCallback && otherItemCallback &&
           timeLineIconCallback;
}

void ChatMain::onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType touch) {
    auto* wrapper = dynamic_cast<engine::Node*>(sender);
    if (!isEnabled || !callbacksSet() || touch != engine::Widget::TouchEventType::ENDED || !wrapper) {
        return;
    }
    engine::Node* row = wrapper->getChildByName(kItemName);
    switch (type) {
    case kChatTypeFriends:
        // The cast yields null when the row is missing or is not of the current tab's class, and
        // the tap is then dropped.
        if (auto* item = dynamic_cast<ChatFriendsItem*>(row)) {
            friendsItemCallback(item->getDTO());
        }
        break;
    case kChatTypeTalk:
        if (auto* item = dynamic_cast<ChatTalkTopItem*>(row)) {
            const ChatTalkTopItemDTO dto = item->getDTO();
            if (!chatService->canOpenTalkTopItem(dto)) {
                return;
            }
            talkItemCallback(dto);
        }
        break;
    case kChatTypeTimeLine:
        if (auto* item = dynamic_cast<ChatTimeLineItem*>(row)) {
            timeLineItemCallback(item->getDTO());
        }
        break;
    case kChatTypeOther:
        if (auto* item = dynamic_cast<ChatOtherItem*>(row)) {
            // Held as a local copy, so it stays valid even if the row goes away during the calls
            // below.
            const ChatOtherItemDTO record = item->getDTO();
            item->hideNew();
            chatService->setAlreadyReadChatOtherItem(record);
            if (footer) {
                // Counted after the record is marked as read, so that the badge can reflect this
                // tap.
                footer->setNotiOtherCount(chatService->getUnReadChatOtherCount());
            }
            otherItemCallback(record);
        }
        break;
    }
}
