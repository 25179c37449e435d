#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>
#include <string>

// A popup base of the paged screens: a layout with "popup_in" and "popup_out", a close button, and the
// arrows that hint at more pages.
class PagePopupBase : public engine::Node, public ButtonVaniAdapter<int> {
public:
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    ENGINE_CREATE_FUNC(PagePopupBase)
    ~PagePopupBase() override;

    // False when the layout can't be loaded. An empty closeName means "btn_close".
    bool initUI(const std::string& csbFile, const std::string& closeName);
    // The touch of "popup_base" and of the layout's "mask", where there is one.
    void setMaskEnable(bool enable);

    // Shown at the first frame of "popup_in", which plays on the next frame.
    virtual void show(std::function<void()> onEnd);
    virtual void hide(std::function<void()> onEnd);
    virtual engine::Node* getCsb() { return csb; }
    virtual engine::Node* getPopupBase() { return popupBase; }
    // Answers 0 to closeCallback.
    virtual void pushClose(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual engine::Node* getIconScrollLeft() { return iconScrollLeft; }
    virtual void setIconScrollLeft(engine::Node* node) { iconScrollLeft = node; }
    virtual engine::Node* getIconScrollRight() { return iconScrollRight; }
    virtual void setIconScrollRight(engine::Node* node) { iconScrollRight = node; }

    std::function<void(int)> closeCallback;

protected:
    PagePopupBase() = default;

    void playOnce(const std::string& name, std::function<void()> onEnd);

    engine::Node* csb = nullptr;
    engine::Node* popupBase = nullptr;
    std::string csbFile;
    engine::Node* iconScrollLeft = nullptr;
    engine::Node* iconScrollRight = nullptr;
};
