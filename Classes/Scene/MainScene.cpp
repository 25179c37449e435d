#include "Scene/MainScene.h"

#include "Data/GameData.h"
#include "Element/Home/PopupRequestPushOn.h"
#include "Element/PopupTutorialTalk.h"
#include "Framework/NotificationNativeBridge.h"
#include "Scene/BaseNode.h"
#include "engine/Log.h"

#include <new>

engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    MainScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

MainScene* MainScene::create() {
    MainScene* screen = new (std::nothrow) MainScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool MainScene::init() {
    return SceneVani::init();
}

void MainScene::onMoveScene(long) {}

void MainScene::showPopupRequestPushOn() {
    BaseNode* base = getBaseNode();
    PopupRequestPushOn* request = PopupRequestPushOn::create();
    PopupTutorialTalk* talk = PopupTutorialTalk::create();
    if (!base || !request || !talk) {
        ENGINE_LOG_FAILURE();
        return;
    }
    base->addChild(request, getZorder(16), "PopupRequestPushOn");
    request->show();
    base->addChild(talk, getZorder(15), "popupTutorialTalk");
    // The picture leaves together with the talk: its "out" starts when the talk starts closing.
    talk->setOnCloseStart([this, request] {
        request->hide([this] { removeTutorialTalkPopupNextFrame("PopupRequestPushOn"); });
    });
    talk->show(PopupTutorialTalk::kMsgPushPermission, [this] {
        removeTutorialTalkPopupNextFrame("popupTutorialTalk");
        if (NativeExt::NotificationNativeBridge::canRecieveEnabledNotification()) {
            NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB([](bool allowed) {
                NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB(nullptr);
                GameData* gameData = GameData::getInstance();
                PlayerSettingEntity settings = gameData->getPlayerSettingInfo();
                settings.notice = allowed;
                gameData->setPlayerSettingInfo(settings);
                NativeExt::NotificationNativeBridge::setSubscription(allowed);
            });
        }
        NativeExt::NotificationNativeBridge::initNotification();
        NativeExt::NotificationNativeBridge::showPushPermissionAlert();
        GameData::getInstance()->setNotificationInitialized(true);
    });
}

void MainScene::removeTutorialTalkPopupNextFrame(const std::string& childName) {
    popupsToRemove.push_back(childName);
    scheduleOnce(
        [this](float) {
            const std::vector<std::string> names = std::move(popupsToRemove);
            popupsToRemove.clear();
            if (BaseNode* base = getBaseNode()) {
                for (const std::string& name : names) {
                    base->removeChildByName(name);
                }
            }
        },
        0, "REMOVE_TUTORIAL_TALK_POPUP");
}
