#pragma once

#include "Element/Home/PopupShareAlert.h"
#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class Text;
} // namespace engine

// The share popup: a screenshot (daily share, with its cool-down) or the character's profile card
// (evolution share) with the LINE, Twitter, save and cancel buttons. A share the host reports done asks
// the home screen for a fever.
class PopupShare : public engine::Node, public ButtonVaniAdapter<int> {
public:
    static constexpr const char* kFile = "popup_share_2.csb";
    static constexpr const char* kTimelineFile = "csb/lirra/UI/res/popup_share.csb";
    static constexpr const char* kScreenshotName = "screenshot.jpg";
    static constexpr const char* kScheduleStartAnimation = "SCHEDULE_ONCE_DELAY_START_ANIMATION";
    static constexpr const char* kRecoverTimerKey = "shareRecoverTimer";

    enum Btn : int { kBtnLine = 0, kBtnTwitter = 1, kBtnSave = 2, kBtnCancel = 3 };

    ENGINE_CREATE_FUNC(PopupShare)
    ~PopupShare() override;
    // False when the layout can't be loaded.
    bool init() override;

    virtual engine::Node* getBase() { return base; }
    virtual void setBase(engine::Node* node) { base = node; }
    virtual engine::Sprite* getFrame() { return frame; }
    virtual void setFrame(engine::Sprite* sprite) { frame = sprite; }
    virtual engine::Node* getInvitationBaloon() { return invitationBaloon; }
    virtual void setInvitationBaloon(engine::Node* node) { invitationBaloon = node; }
    virtual engine::Node* getRecoverTimeBaloon() { return recoverTimeBaloon; }
    virtual void setRecoverTimeBaloon(engine::Node* node) { recoverTimeBaloon = node; }
    virtual engine::Text* getRecoverTimeTitle() { return recoverTimeTitle; }
    virtual void setRecoverTimeTitle(engine::Text* text) { recoverTimeTitle = text; }
    virtual engine::Text* getRecoverTimeText() { return recoverTimeText; }
    virtual void setRecoverTimeText(engine::Text* text) { recoverTimeText = text; }
    virtual void pushFacebook();
    virtual void pushTwitter();
    virtual void pushLine();
    virtual void pushSave();
    virtual void pushCancel();

    // Daily share: a screenshot, then the popup. A failed capture leaves it hidden.
    void show(engine::Node* parent);
    // Evolution share: the current character's profile card, then the popup.
    void showEvolution(engine::Node* parent);
    // The argument is not used: the close callback runs at the end of "out".
    void hide(std::function<void()> unused);
    void setShareBaloon(bool evolution);
    void shareRecoverTimer(float dt);
    void setButton();
    void showPopupShareAlert(PopupShareAlert::ShareType type);
    void setStartFever();
    void setStartEvolutionFever();
    void callbackDailyShare();
    void callbackEvolutionShare();
    void changeShare(bool, const char*) {}

    void onScreenshotCaptured(bool succeeded, const std::string& path);
    void onCharaCaptured(const std::string& path);

    void setCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
    bool isEvolution() const { return evolution; }
    const std::string& getPicturePath() const { return picturePath; }
    engine::Node* getRoot() const { return root; }

protected:
    PopupShare() = default;

    void showPicture(const std::string& path);
    void playIn();
    // The host may report the share after the owner has removed the popup: the result then does nothing.
    void installShareResult(void (PopupShare::*result)());

    engine::Node* parent = nullptr;
    engine::Node* root = nullptr;
    engine::Size captureAreaSize;
    engine::Node* base = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Node* invitationBaloon = nullptr;
    engine::Node* recoverTimeBaloon = nullptr;
    engine::Text* recoverTimeTitle = nullptr;
    engine::Text* recoverTimeText = nullptr;
    std::function<void()> closeCallback;
    bool evolution = false;
    std::string picturePath;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
