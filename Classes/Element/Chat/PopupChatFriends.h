#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/ChatTalkTopItemDTO.h"
#include "engine/Node.h"

#include <functional>

// A character's profile card over the chat screen: name, sub-name, phrase, icon, picture and the love
// gauge, with like, talk and close buttons. It only reports the button; the scene decides what follows.
class PopupChatFriends : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Btn : int { kBtnLike = 0, kBtnTalk = 1, kBtnClose = 2 };

    static constexpr const char* kFile = "csb/lirra/UI/res/popup_chat_friends.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    ENGINE_CREATE_FUNC(PopupChatFriends)
    bool init() override;

    // talkEnabled false greys the talk button.
    virtual void show(bool talkEnabled, std::function<void(Btn)> callback);
    virtual void hide(std::function<void()> done);
    virtual void pushLike(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual void pushTalk(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual void pushClose(engine::Ref* sender, ButtonVani::TouchEventType type);

    void setDTO(const ChatTalkTopItemDTO& entry);
    void setHeartBarPercent(float percent);
    void noticeCB(Btn btn);

    const ChatTalkTopItemDTO& getDTO() const { return dto; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    PopupChatFriends() = default;

    engine::Node* csbNode = nullptr;
    std::function<void(Btn)> btnCallback;
    ChatTalkTopItemDTO dto;
};
