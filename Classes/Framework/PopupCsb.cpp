/*
 * Puts off the button wiring of a popup until its "show" animation has ended, then routes taps to
 * the two stored callables. The button names are read at that moment, so a subclass can still set
 * them in initPreparedBtnName.
 */
#include "Framework/PopupCsb.h"

bool PopupCsb::init() {
    return BaseCsb::init();
}

void PopupCsb::playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) {
    if (name == "show") {
        BaseCsb::playAnimation(name, loop, [this, onEnd] {
            addBtnEvent();
            if (onEnd) {
                onEnd();
            }
        });
        return;
    }
    BaseCsb::playAnimation(name, loop, std::move(onEnd));
}

void PopupCsb::addBtnEvent() {
    initBtn();
    initPreparedBtnName();
    addBtnEventListener();
    // Key 0 is the main action and key 1 the close button; each key must match its handler below.
    addBtnDefaultInfo(0, csb, "//" + mainActionBtnName, true);
    addBtnDefaultInfo(1, csb, "//" + closeBtnName, true);
    registerBtnFuncEnded(
        0, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { onTapMainAction(sender, type); });
    registerBtnFuncEnded(
        1, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { onTapClose(sender, type); });
}

void PopupCsb::onTapMainAction(engine::Ref*, ButtonVani::TouchEventType) {
    if (mainActionCB) {
        // The callable may remove the popup.
        const std::function<void()> callback = mainActionCB;
        callback();
    }
}

void PopupCsb::onTapClose(engine::Ref*, ButtonVani::TouchEventType) {
    initBtn();
    if (closeCB) {
        // Copied because the callable may remove the popup, and closeCB with it.
        const std::function<void()> callback = closeCB;
        callback();
    }
}
