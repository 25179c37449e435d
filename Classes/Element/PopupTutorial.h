/*
 * Declares a message popup that is given its text through setText(), opened with show() and closed
 * by the player's last tap or by hide(). Paging and text display come from the base class.
 */
#pragma once

#include "Data/WordData.h"
#include "Element/TalkWindowCommon.h"

#include <functional>
#include <string>

namespace engine {
class Layout;
}

// One tutorial message over any screen; each tap turns a page, the last one closes it.
class PopupTutorial : public TalkWindowCommon {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/popup_tutorial.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";
    static constexpr const char* kScheduleShow = "SCHEDULE_ONCE_SHOW_TUTORIAL_POPUP";

    ENGINE_CREATE_FUNC(PopupTutorial)
    bool init() override;

    void setText(const std::string& text);
    void setText(WordData::kWord word);
    void show(std::function<void()> shown, std::function<void()> closed);
    // The callback may be empty; it runs after "out" has ended and the popup is hidden.
    void hide(std::function<void()> then);

    virtual engine::Layout* getTouchArea() const { return touchArea; }
    virtual void setTouchArea(engine::Layout* area) { touchArea = area; }

    engine::Node* getPopupNode() const { return popupNode; }

protected:
    PopupTutorial() = default;
    void onTouch();

    engine::Node* popupNode = nullptr;
    // Set by show() and passed to hide() at the last tap.
    std::function<void()> closedCB;
    engine::Layout* touchArea = nullptr;
};
