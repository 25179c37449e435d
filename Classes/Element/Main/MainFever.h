#pragma once

#include "DataModel/DAO/CharaDTO.h"
#include "engine/Node.h"

#include <functional>

// The full-screen overlay of a fever: the character's name plate, zoomed pictures and fever title.
class MainFever : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "csb/lirra/UI/res/fever.csb";
    static constexpr const char* kScheduleDelayFeverAnimation = "SCHEDULE_ONCE_DELAY_FEVER_ANIMATION";
    static constexpr const char* kNameBaseFolder = "csb/lirra/material/chara_name_base/";
    static constexpr const char* kZoomFolder = "csb/lirra/material/chara_zoom/";
    static constexpr const char* kFeverTitleFolder = "csb/lirra/material/fever/";

    ENGINE_CREATE_FUNC(MainFever)
    bool init() override;

    void updateChara(const CharaDTO& chara);
    // The entry, then the loop; done runs when the entry has played and the field below is playable.
    void playAnimation(std::function<void()> done);
    void stopAnimation();

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    MainFever() = default;

    engine::Node* csbNode = nullptr;
};
