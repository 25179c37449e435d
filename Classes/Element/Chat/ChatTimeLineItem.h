#pragma once

#include "Service/ChatTimeLineItemDTO.h"
#include "engine/Node.h"
#include "engine/Size.h"
#include "engine/Widget.h"

#include <functional>

namespace engine {
class Layout;
}
class InfeedAdNode;

// One post of the time line: the poster's icon, name and time, the text and the picture, in a window
// that grows with the text and shrinks without a picture. The ad post's picture area and title are the
// in-feed ad node's.
class ChatTimeLineItem : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_timeline_contents.csb";
    static constexpr float kTextWidth = 570;
    static constexpr float kAdPictureHeight = 360;

    // Null when the allocation or the layout fails.
    static ChatTimeLineItem* create(const ChatTimeLineItemDTO& dto);

    virtual engine::Layout* getPicLayout() const { return picLayout; }
    virtual void setPicLayout(engine::Layout* layout) { picLayout = layout; }
    virtual InfeedAdNode* getInfeedAdNode() const { return infeedAdNode; }
    virtual void setInfeedAdNode(InfeedAdNode* node) { infeedAdNode = node; }
    void onExit() override { Node::onExit(); }

    // The post; the ad post carries the link of the ad on show.
    ChatTimeLineItemDTO getDTO();

    void setPicture();
    void setNameText();
    void setTimeText();
    void setThumbnail();
    void setRectangle();
    void onTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getCsbNode() const { return csbNode; }
    engine::Node* getWindow() const { return window; }

    std::function<void(const ChatTimeLineItemDTO&)> iconCallback;

protected:
    ChatTimeLineItem() = default;
    bool initWithDTO(const ChatTimeLineItemDTO& record);
    void setMessage();

    engine::Node* csbNode = nullptr;
    engine::Node* window = nullptr;
    engine::Size windowSize;
    ChatTimeLineItemDTO dto;
    engine::Layout* picLayout = nullptr;
    InfeedAdNode* infeedAdNode = nullptr;
};
