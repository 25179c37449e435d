#pragma once

#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Text;
class TimelineAction;
} // namespace engine

// The strip over the answer bar that announces a message arriving while the player reads older ones:
// the speaker's name and the message slide in, stay 10 seconds and go; a tap takes it away at once.
class ChatRoomNewMsg : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/chat_messe_footer_newmesse.csb";
    static constexpr const char* kScheduleAnimation = "SCHEDULE_ONCE_DELAY_FOOTER_NEW_MSG_ANIMATION";
    static constexpr float kShowSeconds = 10.0f;

    ENGINE_CREATE_FUNC(ChatRoomNewMsg)
    bool init() override;

    virtual engine::Text* getMsgText() const { return msgText; }
    virtual void setMsgText(engine::Text* text) { msgText = text; }

    void showMsg(const std::string& name, const std::string& msg);
    void hideMsg();
    void playCommonAnimation(const std::string& name, std::function<void()> done);
    void onTouchesMsg(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void()> tapCallback;

protected:
    ChatRoomNewMsg() = default;

    engine::Node* csbNode = nullptr;
    engine::TimelineAction* timeline = nullptr;
    engine::Text* msgText = nullptr;
};
