#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/ChatRoomMsgItemDTO.h"
#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}
class IconArrow;

// One message of a chat room: a balloon with text, a stamp or a present card, with the speaker's icon, the
// time and, for the player's own messages, the read mark once the character has read them. Its height
// follows the content, so the room's list stacks items of different sizes.
class ChatRoomMsgItem : public engine::Node, public ButtonVaniAdapter<std::string> {
public:
    static constexpr const char* kReadTimerKey = "ChatRoomMsgItem::updateTimer";
    static constexpr const char* kPresentButton = "btn_present";
    static constexpr const char* kReadMark = "既読";
    // Texts wrap at this width; the balloon never grows wider.
    static constexpr float kMaxTextWidth = 330;
    // Space under the content.
    static constexpr float kBottomMargin = 30;

    // Null when the allocation or the layout fails.
    static ChatRoomMsgItem* create(const ChatRoomMsgItemDTO& msg);
    // The layout file of a message kind.
    static const char* csbPathOf(int msgItemType);

    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual engine::Text* getReadAtText() const { return readAtText; }
    virtual void setReadAtText(engine::Text* text) { readAtText = text; }
    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }
    virtual ChatRoomMsgItemDTO getDTO() const { return dto; }
    virtual void setDTO(ChatRoomMsgItemDTO msg) { dto = std::move(msg); }

    void onExit() override;

    void setTutorialPresentIconArrow(bool show);
    void showReadAt();
    void updateTimer(float dt);

    engine::Node* getCsbNode() const { return csbNode; }
    const std::string& getCsbPath() const { return csbPath; }

    std::function<void()> presentCallback;
    std::function<void(const ChatRoomMsgItemDTO&)> iconTapCallback;

protected:
    ChatRoomMsgItem() = default;
    bool initWithDTO(const ChatRoomMsgItemDTO& msg);
    void setupIcon();
    void setupReadState();
    bool setupText();
    bool setupStamp();
    bool setupPresent();
    // The time of the message, with the read mark in front once read.
    std::string timeText(bool withMark) const;
    bool isPlayerMsg() const;

    engine::Node* csbNode = nullptr;
    std::string csbPath;
    engine::Text* readAtText = nullptr;
    IconArrow* iconArrow = nullptr;
    ChatRoomMsgItemDTO dto;
    bool isRead = true;
};
