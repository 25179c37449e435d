#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>

// The offer of the love-chance mini-game after a won present; in the chat tutorial it can't be closed.
// It reports one choice only.
class PopupLoveChance : public engine::Node, public ButtonVaniAdapter<int> {
public:
    enum BtnTag : int { kBtnTagLoveChance = 0, kBtnTagClose = 1 };

    static constexpr const char* kFile = "csb/lirra/UI/res/popup_lovechance.csb";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    ENGINE_CREATE_FUNC(PopupLoveChance)
    bool init() override;

    virtual void show(bool tutorial, std::function<void(BtnTag)> callback);
    virtual void hide(std::function<void()> done);
    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    PopupLoveChance() = default;

    engine::Node* csbNode = nullptr;
    std::function<void(BtnTag)> btnCallback;
};
