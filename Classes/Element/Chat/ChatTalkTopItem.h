#pragma once

#include "Service/ChatTalkTopItemDTO.h"
#include "engine/Node.h"

#include <string>

namespace engine {
class Sprite;
class Text;
} // namespace engine
class IconNoti;
class InfeedAdNode;

// A row of the Talk list: a room with the speaker's icon, name, latest message, its time and the unread
// badge; or a promotion entry, or an in-feed ad slot filled by the ad node. It only draws its record.
class ChatTalkTopItem : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_talk_contents.csb";

    // Null when the allocation or the layout fails.
    static ChatTalkTopItem* create(const ChatTalkTopItemDTO& dto);

    virtual engine::Sprite* getThumbnail() const { return thumbnail; }
    virtual void setThumbnail(engine::Sprite* sprite) { thumbnail = sprite; }
    virtual engine::Text* getTitleText() const { return titleText; }
    virtual void setTitleText(engine::Text* text) { titleText = text; }
    virtual engine::Text* getMsgText() const { return msgText; }
    virtual void setMsgText(engine::Text* text) { msgText = text; }
    virtual engine::Text* getTimeText() const { return timeText; }
    virtual void setTimeText(engine::Text* text) { timeText = text; }
    virtual IconNoti* getIconNoti() const { return iconNoti; }
    virtual void setIconNoti(IconNoti* icon) { iconNoti = icon; }
    virtual InfeedAdNode* getInfeedAdNode() const { return infeedAdNode; }
    virtual void setInfeedAdNode(InfeedAdNode* node) { infeedAdNode = node; }
    void onExit() override { Node::onExit(); }

    // The record; an in-feed slot carries the link of the ad on show.
    ChatTalkTopItemDTO getDTO();

    void setThumbnail(const std::string& file);
    void setTitle(const std::string& title);
    void setMsg(const std::string& msg);
    void setTime(long at);
    void setCount(int count);
    void setWaitForAnswer(bool waiting);
    void setPR();
    void setInfeedAd();

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    ChatTalkTopItem() = default;
    bool initWithDTO(const ChatTalkTopItemDTO& record);
    bool isRoom() const;

    engine::Node* csbNode = nullptr;
    int itemType = 0;
    ChatTalkTopItemDTO dto;
    engine::Sprite* thumbnail = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* msgText = nullptr;
    engine::Text* timeText = nullptr;
    IconNoti* iconNoti = nullptr;
    InfeedAdNode* infeedAdNode = nullptr;
};
