#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}
class IconNoti;

// The home screen's background: the stage's picture with the setting, share and love-chance buttons,
// their badges and the in-feed ad area.
class MainBG : public engine::Node, public ButtonVaniAdapter<std::string> {
public:
    enum Btn : int { kBtnSetting = 0, kBtnShare = 1, kBtnLoveChance = 2 };

    static constexpr const char* kPictureFolder = "csb/lirra/material/bg_main/";
    static constexpr const char* kLayoutFile = "csb/lirra/UI/res/main_scene.csb";
    static constexpr const char* kScheduleDelayAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kBtnSettingKey = "btn_setting";
    static constexpr const char* kBtnShareKey = "btn_share";
    static constexpr const char* kBtnLoveChanceKey = "btn_lovechance";

    // Null (logged) when the layout can't be built.
    static MainBG* create(const std::string& bgName);

    virtual void pushSetting(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushShare(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual void pushLoveChance(engine::Ref* sender, engine::Widget::TouchEventType type);
    virtual IconNoti* getIconNotiLoveChance() const { return iconNotiLoveChance; }
    virtual void setIconNotiLoveChance(IconNoti* icon) { iconNotiLoveChance = icon; }
    virtual IconNoti* getIconNotiShare() const { return iconNotiShare; }
    virtual void setIconNotiShare(IconNoti* icon) { iconNotiShare = icon; }
    virtual engine::Node* getInfeedSample() const { return infeedSample; }
    virtual void setInfeedSample(engine::Node* node) { infeedSample = node; }
    virtual engine::Text* getInfeedText() const { return infeedText; }
    virtual void setInfeedText(engine::Text* text) { infeedText = text; }

    bool initUI(const std::string& bgName);
    void setCanShare(bool canShare);
    // The button shows only for one chance or more.
    void setLoveChanceCount(int count);
    void showNameTutorialIconArrow();
    // Leaves the screen ("out") or comes back ("in"), and rests where the animation ends.
    void playInOutAnimation(bool out);

    void setButtonCallback(std::function<void(Btn)> callback) { buttonCallback = std::move(callback); }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    MainBG() = default;

    engine::Node* csbNode = nullptr;
    std::function<void(Btn)> buttonCallback;
    IconNoti* iconNotiLoveChance = nullptr;
    IconNoti* iconNotiShare = nullptr;
    engine::Node* infeedSample = nullptr;
    engine::Text* infeedText = nullptr;
};
