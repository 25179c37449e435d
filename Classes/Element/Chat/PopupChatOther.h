/*
 * Declares the popup for a single notice: setDTO() fills and sizes it, show() plays it in and
 * takes the callable that hears of the close button, and hide() plays it out.
 */
#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/ChatOtherItemDTO.h"
#include "engine/Node.h"

#include <functional>

// One notice of the Other tab in a window that keeps its top and grows down with the notice's text.
class PopupChatOther : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum Btn : int { kBtnClose = 0 };

    static constexpr const char* kFile = "csb/lirra/UI/res/popup_chat_other.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    ENGINE_CREATE_FUNC(PopupChatOther)
    bool init() override;

    virtual void show(std::function<void(Btn)> callback);
    virtual void hide(std::function<void()> done);
    virtual void pushClose(engine::Ref* sender, ButtonVani::TouchEventType type);

    // Call before show(): it also adds the close button for which show() registers the handler.
    void setDTO(const ChatOtherItemDTO& entry);
    void noticeCB(Btn btn);

    const ChatOtherItemDTO& getDTO() const { return dto; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    PopupChatOther() = default;

    engine::Node* csbNode = nullptr;
    // Empty until show(); noticeCB() ignores a press while it is.
    std::function<void(Btn)> btnCallback;
    ChatOtherItemDTO dto;
};
