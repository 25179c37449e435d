#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "Service/ChatRoomAnswerResult.h"
#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class LoadingBar;
class Sprite;
class Text;
} // namespace engine

// The bar at the top of the chat screen, with two faces on one layout: the top page (title, wall and
// close buttons) and a room (the character's name, back, and the love-chance gauge as a heart bar that
// moves after each answer). Only the buttons of the face shown work, and none during a face change.
class ChatHeader : public engine::Node, public ButtonVaniAdapter<std::string> {
public:
    enum Btn : int { kBtnWall = 0, kBtnClose = 1, kBtnBack = 2 };

    static constexpr const char* kFile = "csb/lirra/UI/res/chat_header.csb";
    static constexpr const char* kScheduleAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr const char* kScheduleButtonEnable = "SCHEDULE_ONCE_DELAY_BUTTON_ENABLE";
    // The heart bar's steps over half a second.
    static constexpr int kGaugeSteps = 30;

    ENGINE_CREATE_FUNC(ChatHeader)
    bool init() override;

    virtual void pushButton(engine::Ref* sender, ButtonVani::TouchEventType type);
    virtual engine::LoadingBar* getHeartBar() const { return heartBar; }
    virtual void setHeartBar(engine::LoadingBar* bar) { heartBar = bar; }
    virtual engine::Sprite* getHeartBaseSprite() const { return heartBaseSprite; }
    virtual void setHeartBaseSprite(engine::Sprite* sprite) { heartBaseSprite = sprite; }
    virtual engine::Sprite* getHeartFlash() const { return heartFlash; }
    virtual void setHeartFlash(engine::Sprite* sprite) { heartFlash = sprite; }
    virtual engine::Text* getTitleText() const { return titleText; }
    virtual void setTitleText(engine::Text* text) { titleText = text; }

    void setTitle(const std::string& title);
    void setHeartBarPercent(float percent);
    void setHeartBarVisible(bool visible);
    void setAllButtonEnabled(bool enabled);
    void playEnterRoomAnimation(const std::string& name, bool showHeart, float percent);
    void playBackToListAnimation();
    void playAnswerResultAnimation(ChatRoomAnswerResult result, float gauge);
    void playCommonAnimation(const std::string& name);

    int getMode() const { return mode; }
    // The animation of the last face change or result.
    const std::string& getLastAnimation() const { return lastAnimation; }
    bool isButtonsEnabled() const { return buttonsEnabled; }
    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(Btn)> btnCallback;

protected:
    ChatHeader() = default;

    engine::Node* csbNode = nullptr;
    bool buttonsEnabled = true;
    bool heartBarShown = true;
    int mode = 0;
    std::string lastAnimation;
    engine::LoadingBar* heartBar = nullptr;
    engine::Sprite* heartBaseSprite = nullptr;
    engine::Sprite* heartFlash = nullptr;
    engine::Text* titleText = nullptr;
};
