/*
 * Declares a popup that plays a stored talk chosen by its Msg value. The owner can set a callback
 * for the moment closing begins and passes another to show() for when it is over. In between, the
 * popup advances by itself on taps, keeping a list of the talk's lines and a copy of the current
 * one.
 */
#pragma once

#include "DataModel/DAO/TutorialTalkEntity.h"
#include "Element/TalkWindowCommon.h"
#include "engine/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Layout;
}
class TutorialTalkDAO;

// A short guided talk from "tutorialTalk": it starts at the talk's first line and follows the line whose
// routeId is the current one with ".1" appended, until there is none.
class PopupTutorialTalk : public TalkWindowCommon {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/popup_tutorial_02.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    // The talk's routeGId.
    enum Msg : int {
        kMsgCharaSelect = 1,
        kMsgHome2 = 2,
        kMsgHome3 = 3,
        kMsgTutorialTalk = 4,
        kMsgHome5 = 5,
        kMsgHome6 = 6,
        kMsgChat7 = 7,
        kMsgChat8 = 8,
        kMsgChat9 = 9,
        kMsgPushPermission = 10,
    };

    ENGINE_CREATE_FUNC(PopupTutorialTalk)
    bool init() override;

    // A talk without lines closes at once.
    void show(Msg msg, std::function<void()> onClosed);
    void setCurrData();
    // The callback may be empty; it runs once the entrance has ended.
    void playPopupIn(std::function<void()> then);
    // Can be called for each new line: it updates the character's visibility and starts the loop
    // only if it isn't running.
    void playPopupLoop();
    void onTouchWindow(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Runs before the "out" animation, so earlier than the callback given to show(). A talk
    // without lines skips it, as no closing animation is played.
    void setOnCloseStart(std::function<void()> callback) { onCloseStart = std::move(callback); }

    virtual void playPopupOut(std::function<void()> then);
    virtual bool getTouchEnable() const { return touchEnable; }
    // While false, taps are ignored completely, including their sound.
    virtual void setTouchEnable(bool enable) { touchEnable = enable; }
    virtual engine::Layout* getTouchArea() const { return touchArea; }
    virtual void setTouchArea(engine::Layout* area) { touchArea = area; }
    virtual engine::Node* getChara() const { return chara; }
    virtual void setChara(engine::Node* node) { chara = node; }
    virtual engine::Node* getHand() const { return hand; }
    virtual void setHand(engine::Node* node) { hand = node; }

    const TutorialTalkEntity& getCurrentLine() const { return current; }
    engine::Node* getPopupNode() const { return popupNode; }

protected:
    PopupTutorialTalk() = default;
    // Gender values 1 and 4 show the character and the hand; other values hide both.
    static bool showsChara(int gender) { return gender == 1 || gender == 4; }

    engine::Node* popupNode = nullptr;
    // Borrowed from getInstance(); not released by this class.
    TutorialTalkDAO* talkDAO = nullptr;
    std::function<void()> onClosed;
    std::function<void()> onCloseStart;
    TutorialTalkEntity current;
    // The lines of the talk now playing, searched by routeId at the end of each line.
    std::vector<TutorialTalkEntity> talkLines;
    std::string speakerName;
    // Result of the last showsChara() check, kept by the animation methods.
    bool charaShown = false;
    // True from the start of "loop" until the next entrance or close.
    bool loopRunning = false;
    bool touchEnable = true;
    engine::Layout* touchArea = nullptr;
    // chara and hand may be null if the layout lacks them.
    engine::Node* chara = nullptr;
    engine::Node* hand = nullptr;
};
