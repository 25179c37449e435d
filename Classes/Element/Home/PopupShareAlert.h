#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class Button;
}

// The dialog before a share: the picture and the host's native text field, where the player edits the
// text that goes to the network.
class PopupShareAlert : public engine::Node {
public:
    enum ShareType : int { kShareTypeTwitter = 0, kShareTypeFacebook = 1, kShareTypeLine = 2 };

    static constexpr const char* kFile = "common_share_alert.csb";

    // Null when the layout can't be loaded.
    static PopupShareAlert* create(ShareType type, const std::string& picturePath);

    void show();
    // The argument is not used; the dialog stays a hidden child of its parent.
    void hide(std::function<void()> done);

    void onShareAlertSend(engine::Ref* sender);
    void onShareAlertCancel(engine::Ref* sender);

    ShareType getShareType() const { return shareType; }
    engine::Node* getRoot() const { return root; }

protected:
    PopupShareAlert(ShareType type, const std::string& picturePath)
        : shareType(type), picturePath(picturePath) {}
    bool init() override;

    void playOnce(const std::string& name, std::function<void()> onEnd);
    void closeField(engine::Button* button);

    ShareType shareType;
    std::string picturePath;
    std::string csbPath = kFile;
    engine::Node* root = nullptr;
    engine::Node* panel = nullptr;
};
