#pragma once

#include "engine/Node.h"

#include <functional>

// The picture that explains the push request while the tutorial talk over it asks for the permission.
// It has no buttons: the talk drives it.
class PopupRequestPushOn : public engine::Node {
public:
    static constexpr const char* kFile = "csb/lirra/UI/res/popup_tutorial_03.csb";
    static constexpr int kTimelineTag = 1000;
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";

    ENGINE_CREATE_FUNC(PopupRequestPushOn)
    // False when the layout can't be loaded.
    bool init() override;

    void show();
    void hide(std::function<void()> done);

    engine::Node* getRoot() const { return root; }

protected:
    PopupRequestPushOn() = default;

    engine::Node* root = nullptr;
};
