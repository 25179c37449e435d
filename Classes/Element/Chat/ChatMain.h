#pragma once

#include "Framework/SlideViewVaniItem.h"
#include "Service/ChatOtherItemDTO.h"
#include "Service/ChatTalkTopItemDTO.h"
#include "Service/ChatTimeLineItemDTO.h"
#include "Service/ChatType.h"
#include "engine/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class ListView;
class ScrollView;
} // namespace engine
class ChatFooter;
class ChatHeader;
class ChatService;

// The chat scene's first page: one scrolling list of the selected tab's rows over the tab bar. A tapped
// row goes to the scene through the callables; the page opens nothing itself.
class ChatMain : public SlideViewVaniItem {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_scene.csb";
    static constexpr const char* kItemName = "listItem";
    static constexpr const char* kTimeLineScreen = "TimeLine画面";

    // Null when the allocation or the layout fails. The header stays the scene's.
    static ChatMain* create(ChatHeader* header);

    void setEnabled(bool enabled) override { isEnabled = enabled; }
    virtual engine::ScrollView* getScrollView() const { return scrollView; }
    virtual void setScrollView(engine::ScrollView* view) { scrollView = view; }
    virtual engine::ListView* getListView() const { return listView; }
    virtual void setListView(engine::ListView* view) { listView = view; }
    virtual ChatHeader* getHeader() const { return header; }
    virtual void setHeader(ChatHeader* node) { header = node; }
    virtual ChatFooter* getFooter() const { return footer; }
    virtual void setFooter(ChatFooter* node) { footer = node; }

    void setType(ChatType type);
    void updateList();
    void updateHeader();
    void updateTalkTop();
    void onTouchesItem(engine::Ref* sender, engine::Widget::TouchEventType type);

    // One row per record, in list order; rows of another record or row type are never mixed in a list.
    template <class DTO, class Item> void addListItem(ChatType type, const DTO& entry);
    template <class DTO, class Item> void setListItem(ChatType type, const std::vector<DTO>& list);

    ChatType getType() const { return type; }
    bool getIsEnabled() const { return isEnabled; }
    float getListHeight() const { return listHeight; }
    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(const ChatTalkTopItemDTO&)> friendsItemCallback;
    std::function<void(const ChatTalkTopItemDTO&)> talkItemCallback;
    std::function<void(ChatTimeLineItemDTO)> timeLineItemCallback;
    std::function<void(const ChatOtherItemDTO&)> otherItemCallback;
    std::function<void(ChatTimeLineItemDTO)> timeLineIconCallback;

protected:
    explicit ChatMain(ChatHeader* header) : header(header) {}
    bool build();
    bool buildList();
    void onTab(ChatType tab);
    bool callbacksSet() const;

    engine::Node* csbNode = nullptr;
    ChatService* chatService = nullptr;
    bool isEnabled = true;
    ChatType type = kChatTypeTalk;
    float listHeight = 0;
    engine::ScrollView* scrollView = nullptr;
    engine::ListView* listView = nullptr;
    ChatHeader* header = nullptr;
    ChatFooter* footer = nullptr;
};
