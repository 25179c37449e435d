#pragma once

#include "Framework/PopupCsb.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// A ready-made message popup: a title, a description, and an OK and a close button, or the close button
// alone. It removes itself when there is nothing to show.
class KVPopupCommon : public PopupCsb {
public:
    enum kBtnCount : int {
        kBtnCountOne = 0, // close only
        kBtnCountTwo = 1, // OK and close
    };

    // Null when it can't be made.
    static KVPopupCommon* create(kBtnCount count, bool showTitle);
    static KVPopupCommon* create(const std::string& description, kBtnCount count, bool showTitle);

    bool init() override;
    // "show" first fills the texts; when that fails the popup leaves its parent and nothing plays.
    void playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) override;
    void initPreparedBtnName() override;
    void addBtnEventListener() override;

    virtual std::function<void()> getOnTapOkCB() { return onTapOkCB; }
    virtual void setOnTapOkCB(std::function<void()> callback) { onTapOkCB = std::move(callback); }
    // False without a description, or with two buttons and no OK callable.
    virtual bool updatePopupInfo();
    virtual std::string getTitle() { return title; }
    virtual void setTitle(std::string text) { title = std::move(text); }
    virtual std::string getDescText() { return descText; }
    virtual void setDescText(std::string text) { descText = std::move(text); }
    virtual std::string getBtnOkText() { return btnOkText; }
    virtual void setBtnOkText(std::string text) { btnOkText = std::move(text); }
    virtual std::string getBtnCloseText() { return btnCloseText; }
    virtual void setBtnCloseText(std::string text) { btnCloseText = std::move(text); }

    // Plays "hide" once, then leaves the parent.
    void close();

    engine::Node* getPopupNode() const { return popupNode; }
    kBtnCount getBtnCount() const { return btnCount; }

protected:
    KVPopupCommon() { csbFile = "csb/popup_common.csb"; }

    std::function<void()> onTapOkCB;
    kBtnCount btnCount = kBtnCountTwo;
    engine::Node* popupNode = nullptr;
    engine::Text* titleText = nullptr;
    engine::Node* btnOk = nullptr;
    engine::Node* btnCancel = nullptr;
    std::string title;
    std::string descText;
    std::string btnOkText = "OK";
    std::string btnCloseText = "閉じる";
};
