/*
 * Shows a picture with buttons to share or save it. show() takes a screenshot and showEvolution()
 * captures a card of the player's character; both lead to showPicture(), a rescale of the frame,
 * the balloons and playIn(), which wires the buttons when the animation is over. A share button
 * leaves a result method with the native bridge and opens an alert on the parent; that result
 * hides the popup and requests the fever. evolution, set by showEvolution(), decides which result
 * method the Twitter and Facebook shares use.
 */
#include "Element/Home/PopupShare.h"

#include "Data/GameData.h"
#include "Element/Chara/PopupChara.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/ShareNativeBridge.h"
#include "Framework/SoundManager.h"
#include "Service/AlbumService.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextureCache.h"
#include "engine/TimelineAction.h"

#include <climits>
#include <memory>

namespace {

constexpr int kTimelineTag = 1000;

engine::TimelineAction* runTimeline(engine::Node* root) {
    // Stops only the popup's own timeline, and with it that timeline's last-frame callback; other
    // actions of the root go on.
    root->stopActionByTag(kTimelineTag);
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(PopupShare::kTimelineFile);
    if (timeline) {
        timeline->setTag(kTimelineTag);
        root->runAction(timeline);
    }
    return timeline;
}

} // namespace

bool PopupShare::init() {
    if (!Node::init()) {
        return false;
    }
    root = engine::LayoutLoader::createNode(kFile);
    if (!root) {
        return false;
    }
    addChild(root);
    setContentSize(root->getContentSize());
    root->setVisible(false);
    if (auto* mask = root->getChildByPath<engine::Widget>("//mask")) {
        mask->setTouchEnabled(true);
    }
    setBase(root->getChildByName("popup"));
    if (auto* picture = root->getChildByPath<engine::Sprite>("popup/group/bg_captuer")) {
        // The size of the layout's own texture is the area a picture has to fill. It must be read
        // before showPicture() replaces that texture.
        if (auto texture = picture->getTexture()) {
            captureAreaSize = engine::Size(texture->getContentWidth(), texture->getContentHeight());
        }
        setFrame(picture);
    }
    setInvitationBaloon(root->getChildByPath("popup/group/share"));
    setRecoverTimeBaloon(root->getChildByPath("popup/group/window"));
    setRecoverTimeTitle(root->getChildByPath<engine::Text>("popup/group/text_01"));
    setRecoverTimeText(root->getChildByPath<engine::Text>("popup/group/time"));
    return true;
}

void PopupShare::show(engine::Node* owner) {
    parent = owner;
    // Hidden so that the popup isn't in its own screenshot.
    root->setVisible(false);
    SoundManager::getInstance()->playSE("common_camera", 1.0f);
    // The capture answers on the next frame: keep the popup until then.
    retain();
    engine::ScreenCapture::getInstance()->captureScreen(
        [this](bool succeeded, const std::string& path) {
            onScreenshotCaptured(succeeded, path);
            // Comes last, because the popup may be gone after it.
            release();
        },
        kScreenshotName);
}

void PopupShare::showEvolution(engine::Node* owner) {
    parent = owner;
    evolution = true;
    const int charaId = GameData::getInstance()->getPlayerInfo().charaId;
    for (const AlbumCharaDTO& member : AlbumService::getInstance()->getAlbumCharaData()) {
        if (member.chara.charaId != charaId) {
            continue;
        }
        // The card stays hidden and serves the capture, whose file comes back through
        // onCharaCaptured(). If the card can't be made, the loop ends in the failure log and the
        // popup isn't shown.
        PopupChara* card = PopupChara::create(PopupChara::kTypeShare, member, false);
        if (!card) {
            break;
        }
        card->setVisible(false);
        addChild(card);
        card->capture([this](const std::string& path) { onCharaCaptured(path); });
        return;
    }
    ENGINE_LOG_FAILURE();
}

void PopupShare::onScreenshotCaptured(bool succeeded, const std::string& path) {
    if (!succeeded) {
        engine::Log::print(engine::LogPriority::Error, "PopupShare", "%s",
                           "スクリーンショットの取得に失敗。");
        return;
    }
    showPicture(path);
    // A capture 1920 high in an area of 960 halves the frame's scale. The height decides here and
    // the width in onCharaCaptured(); the check avoids a division by zero.
    if (frame && frame->getContentSize().height > 0) {
        frame->setScale(frame->getScale() * captureAreaSize.height / frame->getContentSize().height);
    }
    setShareBaloon(false);
    GameData* gameData = GameData::getInstance();
    if (!gameData->offlineMode && !gameData->canShare()) {
        // Called once by hand, so the remaining time shows at once and not only after the first
        // second.
        shareRecoverTimer(0);
        schedule([this](float dt) { shareRecoverTimer(dt); }, 1.0f, kRecoverTimerKey);
    }
    playIn();
}

void PopupShare::onCharaCaptured(const std::string& path) {
    showPicture(path);
    if (frame && frame->getContentSize().width > 0) {
        frame->setScale(frame->getScale() * captureAreaSize.width / frame->getContentSize().width);
    }
    setShareBaloon(true);
    playIn();
}

void PopupShare::showPicture(const std::string& path) {
    picturePath = path;
    // A new capture under the same name must be read again.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (frame) {
        frame->setTexture(path);
        frame->setVisible(true);
    }
}

void PopupShare::playIn() {
    // Set to the first frame before root turns visible, so the layout's resting pose doesn't flash
    // up; the animation itself starts from the scheduled call.
    if (engine::TimelineAction* timeline = runTimeline(root)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    root->setVisible(true);
    scheduleOnce(
        [this](float) {
            if (engine::TimelineAction* timeline = runTimeline(root)) {
                timeline->play("in", false);
                // The handlers are registered only when "in" has finished, so a press during it
                // does nothing.
                timeline->setLastFrameCallFunc([this] { setButton(); });
            }
        },
        0, kScheduleStartAnimation);
}

// An evolution share shows the invitation in any case. A daily one shows the invitation or the
// countdown, depending on canShare(), and offline it shows neither.
void PopupShare::setShareBaloon(bool evolutionShare) {
    bool invitation = false;
    bool recover = false;
    if (evolutionShare) {
        invitation = true;
    } else if (!GameData::getInstance()->offlineMode) {
        invitation = GameData::getInstance()->canShare();
        recover = !invitation;
    }
    if (invitationBaloon) {
        invitationBaloon->setVisible(invitation);
    }
    for (engine::Node* node : {recoverTimeBaloon, static_cast<engine::Node*>(recoverTimeTitle),
                               static_cast<engine::Node*>(recoverTimeText)}) {
        if (node) {
            node->setVisible(recover);
        }
    }
}

void PopupShare::shareRecoverTimer(float) {
    if (!recoverTimeText) {
        return;
    }
    GameData* gameData = GameData::getInstance();
    const long left = gameData->getShareRecoverTimeLeft();
    if (left > 0) {
        recoverTimeText->setString(GameData::getShareRecoverTimeText(left));
        return;
    }
    // The flag is cleared before setShareBaloon(), which asks canShare() again to choose between
    // the balloons.
    gameData->setShared(false);
    setShareBaloon(false);
    unschedule(kRecoverTimerKey);
}

void PopupShare::setButton() {
    initBtn();
    struct Entry {
        Btn key;
        const char* name;
        void (PopupShare::*push)();
    };
    const Entry entries[] = {{kBtnLine, "//btn_line", &PopupShare::pushLine},
                             {kBtnTwitter, "//btn_twitter", &PopupShare::pushTwitter},
                             {kBtnSave, "//btn_02", &PopupShare::pushSave},
                             {kBtnCancel, "//btn_01", &PopupShare::pushCancel}};
    for (const Entry& entry : entries) {
        addBtnDefaultInfo(entry.key, base, entry.name, true);
        // Copied, because entries is gone by the time a button is pressed.
        const auto push = entry.push;
        registerBtnFuncEnded(entry.key,
                             [this, push](engine::Ref*, ButtonVani::TouchEventType) { (this->*push)(); });
    }
}

// Tells a share result still held by the bridge that this popup is gone.
PopupShare::~PopupShare() {
    *alive = false;
}

void PopupShare::installShareResult(void (PopupShare::*result)()) {
    // The result can arrive after the popup is destroyed, so the callable holds its own share of
    // the flag and checks it before touching this.
    const std::shared_ptr<bool> popupAlive = alive;
    NativeExt::ShareNativeBridge::setCallFunc([this, popupAlive, result] {
        if (*popupAlive) {
            (this->*result)();
        }
    });
}

void PopupShare::pushLine() {
    installShareResult(&PopupShare::setStartFever);
    showPopupShareAlert(PopupShareAlert::kShareTypeLine);
}

void PopupShare::pushTwitter() {
    installShareResult(evolution ? &PopupShare::callbackEvolutionShare : &PopupShare::callbackDailyShare);
    showPopupShareAlert(PopupShareAlert::kShareTypeTwitter);
}

void PopupShare::pushFacebook() {
    installShareResult(evolution ? &PopupShare::callbackEvolutionShare : &PopupShare::callbackDailyShare);
    showPopupShareAlert(PopupShareAlert::kShareTypeFacebook);
}

void PopupShare::pushSave() {
    // Copied so that the callable doesn't need the popup, which may be closed before the
    // permission is answered.
    const std::string path = picturePath;
    // The bridge hands the answer to the engine thread.
    NativeExt::CommonNativeBridge::requestStoragePermission([path](bool granted) {
        if (granted) {
            NativeExt::ShareNativeBridge::saveImageToPhotos(path.c_str());
        }
    });
}

void PopupShare::pushCancel() {
    hide(nullptr);
}

void PopupShare::hide(std::function<void()>) {
    engine::TimelineAction* timeline = runTimeline(root);
    // Without a timeline the popup stays up and closeCallback isn't called.
    if (!timeline) {
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([this] {
        root->setVisible(false);
        // The callable is copied before the call, as removing the popup destroys the member while
        // it is still running.
        if (closeCallback) {
            // The owner removes the popup here.
            const std::function<void()> callback = closeCallback;
            callback();
        }
    });
}

void PopupShare::showPopupShareAlert(PopupShareAlert::ShareType type) {
    PopupShareAlert* alert = PopupShareAlert::create(type, picturePath);
    if (!alert || !parent) {
        ENGINE_LOG_FAILURE();
        return;
    }
    alert->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    // Fits the alert to a width of 640: one that is 320 wide is scaled by 2.
    alert->setScale(640.0f / alert->getContentSize().width);
    parent->addChild(alert, INT_MAX);
    alert->show();
}

void PopupShare::setStartFever() {
    hide(nullptr);
    GameData::getInstance()->requestDailyShareFever();
}

void PopupShare::setStartEvolutionFever() {
    hide(nullptr);
    GameData::getInstance()->requestEvolutionShareFever();
}

void PopupShare::callbackDailyShare() {
    GameData::getInstance()->countShare();
    setStartFever();
}

void PopupShare::callbackEvolutionShare() {
    GameData::getInstance()->countShare();
    // The popup still exists after this call: hide() only starts the animation, and closeCallback
    // runs at its last frame.
    setStartEvolutionFever();
    evolution = false;
}
