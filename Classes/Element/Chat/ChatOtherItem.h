#pragma once

#include "Service/ChatOtherItemDTO.h"
#include "engine/Node.h"

class IconNoti;

// A row of the Other list: a notice's title and date with the new mark while it is unread.
class ChatOtherItem : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_other_contents.csb";

    // Null when the allocation or the layout fails.
    static ChatOtherItem* create(const ChatOtherItemDTO& dto);

    virtual IconNoti* getIconNoti() const { return iconNoti; }
    virtual void setIconNoti(IconNoti* icon) { iconNoti = icon; }
    virtual ChatOtherItemDTO getDTO() const { return dto; }
    // The row is not drawn again.
    virtual void setDTO(ChatOtherItemDTO record) { dto = std::move(record); }

    void hideNew();

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    ChatOtherItem() = default;
    bool initWithDTO(const ChatOtherItemDTO& record);

    engine::Node* csbNode = nullptr;
    IconNoti* iconNoti = nullptr;
    ChatOtherItemDTO dto;
};
