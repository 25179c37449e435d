#pragma once

#include "Framework/DaskBaseCsb.h"

#include <functional>
#include <string>

// A popup with the "in", "wait", "out" protocol: its buttons live only between the end of "in" and the
// start of "out"; it leaves its parent when "out" ends.
class BasePopup : public DaskBaseCsb {
public:
    ~BasePopup() override;
    bool init() override;

    void playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) override;

    virtual void show(std::function<void()> onShown);
    virtual void hide(std::function<void()> onHidden);
    virtual void show();
    virtual void hide();
    virtual void setShowCB(std::function<void()> callback) { showCB = std::move(callback); }
    virtual void setHideCB(std::function<void()> callback) { hideCB = std::move(callback); }
    // Subclasses register their buttons here; it runs when "in" has ended.
    virtual void addBtnEvent() {}

protected:
    BasePopup() = default;

    std::string inAnimation = "in";
    std::string waitAnimation = "wait";
    std::string outAnimation = "out";
    std::function<void()> showCB;
    std::function<void()> hideCB;
};
