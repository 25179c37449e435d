#pragma once

#include "DataModel/DAO/Player/PlayerSettingEntity.h"
#include "Framework/ButtonVaniAdapter.h"
#include "Scene/SceneVani.h"

#include <string>
#include <vector>

class IconArrow;

// The settings screen: music, sound effects, voices and notifications on and off, the player-name popup,
// three web pages, the house-ads wall and the characters' thumbnails. Every switch is stored at once in
// the player-setting row.
class SettingScene : public SceneVani, public ButtonVaniAdapter<int> {
public:
    enum Btn : int {
        kBtnClose = 1,
        kBtnWall = 2,
        kBtnBgmOn = 3,
        kBtnBgmOff = 4,
        kBtnSeOn = 5,
        kBtnSeOff = 6,
        kBtnVoiceOn = 7,
        kBtnVoiceOff = 8,
        kBtnNoticeOn = 9,
        kBtnNoticeOff = 10,
        kBtnName = 11,
        kBtnWeb16 = 12,
        kBtnWeb15 = 13,
    };

    static constexpr const char* kSceneFile = "csb/lirra/UI/res/setting_scene.csb";
    static constexpr const char* kHeaderFile = "csb/lirra/UI/res/setting_header.csb";
    static constexpr const char* kContentsFile = "csb/lirra/UI/res/setting_contents.csb";
    static constexpr const char* kCharaThumbFolder = "csb/lirra/material/chara_tmb_diary/";
    static constexpr const char* kPopupNameChangeName = "PopupNameChange";
    static constexpr int kCharaCount = 7;

    static engine::Scene* createScene();
    static SettingScene* create();

    void onEnter() override;
    void onMoveScene(long code) override;
    virtual void pushBtn(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual IconArrow* getIconArrow() const { return iconArrow; }
    virtual void setIconArrow(IconArrow* arrow) { iconArrow = arrow; }

    void registerBtn(Btn btn, engine::Node* parent, const std::string& name);
    void setBtnState(Btn btn, bool enabled);
    void updateBtnView(const PlayerSettingEntity& entity);
    void showPopupNameCHange();
    // The answer of the push-permission dialog on platforms that ask.
    void onNotificationAnswer(bool allowed);

protected:
    SettingScene() { setSceneType(kSceneTypeSetting); }

private:
    void initUI();
    void pushNoticeOn();
    void openWord(int word);

    std::vector<std::string> blockedNames;
    IconArrow* iconArrow = nullptr;
};
