#pragma once

#include "Framework/BaseCsb.h"

#include <functional>
#include <string>

// A popup of the older family: a main-action button and a close button that react only once "show" has
// ended.
class PopupCsb : public BaseCsb {
public:
    ENGINE_CREATE_FUNC(PopupCsb)

    bool init() override;
    // "show" registers the buttons at its end, before onEnd; other names pass onEnd on unchanged.
    void playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) override;

    virtual void addBtnEvent();
    // Hooks of subclasses, run by addBtnEvent before the buttons are registered.
    virtual void initPreparedBtnName() {}
    virtual void addBtnEventListener() {}
    virtual std::string getMainActionBtnName() { return mainActionBtnName; }
    virtual void setMainActionBtnName(std::string name) { mainActionBtnName = std::move(name); }
    virtual std::string getCloseBtnName() { return closeBtnName; }
    virtual void setCloseBtnName(std::string name) { closeBtnName = std::move(name); }
    virtual std::function<void()> getMainActionCB() { return mainActionCB; }
    virtual void setMainActionCB(std::function<void()> callback) { mainActionCB = std::move(callback); }
    virtual std::function<void()> getCloseCB() { return closeCB; }
    virtual void setCloseCB(std::function<void()> callback) { closeCB = std::move(callback); }

    void onTapMainAction(engine::Ref* sender, ButtonVani::TouchEventType type);
    void onTapClose(engine::Ref* sender, ButtonVani::TouchEventType type);

protected:
    PopupCsb() { csbFile = "csb/common_header.csb"; }

    std::string mainActionBtnName;
    std::string closeBtnName;
    std::function<void()> mainActionCB;
    std::function<void()> closeCB;
};
