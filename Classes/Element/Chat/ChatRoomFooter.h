/*
 * Declares the answer bar, which reports presses through btnCallback and leaves their meaning to
 * its owner. The owner fills it with setAnswer, gates it with setAnswerEnabled and moves it with
 * playInOutAnimation. The getters and setters of the nodes just pass pointers: a setter neither
 * adds the new node to the tree nor removes the old one.
 */
#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"
#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
class Text;
class TimelineAction;
} // namespace engine
class ChatRoomNewMsg;

// The answer bar under a chat room's messages: a panel that opens and closes, three answer buttons, a
// share button and the new-message strip. The room view decides what the buttons do.
class ChatRoomFooter : public engine::Node, public ButtonVaniAdapter<std::string> {
public:
    // The value is also the button's tag.
    enum Btn : int {
        kBtnShare = 0,
        kBtnAnswerA = 1,
        kBtnAnswerB = 2,
        kBtnAnswerC = 3,
        // Not the tag of one of the four buttons: the touch area sends this value through
        // onTouchEvent, and the strip's tap callback sends the next one.
        kBtnOpen = 4,
        kBtnNewMsg = 5,
    };

    static constexpr const char* kFile = "csb/lirra/UI/res/chat_messe_footer.csb";
    static constexpr const char* kArrowFile = "csb/lirra/UI/res/chat_arrow.csb";
    // The key under which a pending start is scheduled, so that a newer request can cancel it.
    static constexpr const char* kScheduleAnimation = "SCHEDULE_ONCE_DELAY_FOOTER_ANIMATION";

    ENGINE_CREATE_FUNC(ChatRoomFooter)
    bool init() override;
    void onExit() override { Node::onExit(); }

    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual engine::Node* getBG() const { return bg; }
    virtual void setBG(engine::Node* node) { bg = node; }
    virtual ChatRoomNewMsg* getNewMsg() const { return newMsg; }
    virtual void setNewMsg(ChatRoomNewMsg* strip) { newMsg = strip; }
    virtual engine::Text* getAnswerTextA() const { return answerTextA; }
    virtual void setAnswerTextA(engine::Text* text) { answerTextA = text; }
    virtual engine::Text* getAnswerTextB() const { return answerTextB; }
    virtual void setAnswerTextB(engine::Text* text) { answerTextB = text; }
    virtual engine::Text* getAnswerTextC() const { return answerTextC; }
    virtual void setAnswerTextC(engine::Text* text) { answerTextC = text; }
    virtual engine::Sprite* getOpenBtnSprite() const { return openBtnSprite; }
    virtual void setOpenBtnSprite(engine::Sprite* sprite) { openBtnSprite = sprite; }
    virtual engine::Node* getArrow() const { return arrow; }
    virtual void setArrow(engine::Node* node) { arrow = node; }

    void setAnswerEnabled(bool enabled);
    void setAnswer(const std::string& a, const std::string& b, const std::string& c);
    void showNewMsg(const std::string& name, const std::string& msg);
    void playInOutAnimation(bool in, bool arrowOnly, std::function<void()> done);
    // The name must be an animation that both layout files contain; playInOutAnimation passes "in"
    // or "out".
    void playCommonAnimation(const std::string& name, bool arrowOnly, std::function<void()> done);
    void onTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    bool getIsInputEnabled() const { return isInputEnabled; }
    bool getIsOpen() const { return isOpen; }
    engine::Node* getCsbNode() const { return csbNode; }

    // May stay unset; presses and taps are then ignored.
    std::function<void(Btn)> btnCallback;

protected:
    ChatRoomFooter() = default;

    engine::Node* csbNode = nullptr;
    // False while an animation requested here is running, and also while the owner has switched
    // the answers off. The end of an animation sets it to true whatever it was before.
    bool isInputEnabled = true;
    bool isOpen = false;
    // Remembers the latest request's mode for the arrow's last-frame callback, which reads it when
    // the animation ends.
    bool isArrowOnly = false;
    // Parent of the strip and starting point for finding the other nodes and buttons.
    engine::Node* bg = nullptr;
    ChatRoomNewMsg* newMsg = nullptr;
    engine::Text* answerTextA = nullptr;
    engine::Text* answerTextB = nullptr;
    engine::Text* answerTextC = nullptr;
    engine::Sprite* openBtnSprite = nullptr;
    engine::Node* arrow = nullptr;
    // Both point to the latest timeline on csbNode and on arrow, and are null if none could be
    // created.
    engine::TimelineAction* footerTimeline = nullptr;
    engine::TimelineAction* arrowTimeline = nullptr;
};
