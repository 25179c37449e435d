#include "Framework/BasePopup.h"

BasePopup::~BasePopup() = default;

bool BasePopup::init() {
    inAnimation = "in";
    waitAnimation = "wait";
    outAnimation = "out";
    return DaskBaseCsb::init();
}

void BasePopup::playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) {
    DaskBaseCsb::playAnimation(name, loop, std::move(onEnd));
}

void BasePopup::show() {
    playAnimation(inAnimation, false, [this] {
        addBtnEvent();
        playAnimation(waitAnimation, true, nullptr);
        if (showCB) {
            // The callable may remove the popup: nothing of it is touched after.
            const std::function<void()> shown = showCB;
            shown();
        }
    });
}

void BasePopup::hide() {
    clearBtnFunc();
    playAnimation(outAnimation, false, [this] {
        // The hide callable may already take the popup off its parent and free it; hold it until the
        // removal here is done, then let go without touching it again.
        retain();
        if (hideCB) {
            const std::function<void()> hidden = hideCB;
            hidden();
        }
        removeFromParent();
        release();
    });
}

void BasePopup::show(std::function<void()> onShown) {
    setShowCB(std::move(onShown));
    show();
}

void BasePopup::hide(std::function<void()> onHidden) {
    setHideCB(std::move(onHidden));
    hide();
}
