/*
 * Runs the settings screen: sound and notification switches, the name change, web links and the
 * wall. onEnter builds the UI, and registerBtn gives each button its Btn value as tag, by which
 * the shared handler pushBtn picks the action. A switch works on a copy of the player's settings,
 * stores it, refreshes the buttons and then applies the volume or the subscription. Turning
 * notifications on goes through the native permission dialog instead, whose answer may arrive
 * later in onNotificationAnswer. Closing leads to the main screen or its tutorial version.
 */
#include "Scene/SettingScene.h"

#include "Data/GameData.h"
#include "Data/WordData.h"
#include "Element/IconArrow.h"
#include "Element/Setting/PopupNameChange.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/HouseWall.h"
#include "Framework/NotificationNativeBridge.h"
#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "Scene/MainScene.h"
#include "Scene/TutorialMainScene.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TransitionFade.h"
#include "engine/Widget.h"

#include <new>

namespace {

// Draw order under the base node: the header covers the scrolling layout, and the popup covers
// both.
constexpr int kZOrderScene = 1;
constexpr int kZOrderHeader = 2;
constexpr int kZOrderPopup = 3;
// Indices into WordData. The first three are opened as browser addresses through openWord; the
// last is the text of a tutorial popup.
constexpr int kWordWall = 18;
constexpr int kWordWeb16 = 16;
constexpr int kWordWeb15 = 15;
constexpr int kWordPushRefused = 24;

} // namespace

engine::Scene* SettingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    SettingScene* screen = create();
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

SettingScene* SettingScene::create() {
    SettingScene* screen = new (std::nothrow) SettingScene();
    if (screen && screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

void SettingScene::onEnter() {
    SceneVani::onEnter();
    initUI();
    // Emptied first so that no name from an earlier entry remains. The popup for the name change
    // gets this list.
    blockedNames.clear();
    WordData::getInstance()->getBlockedUserNameList(blockedNames);
    if (gameData->getSetting().enable_wall) {
        // The wall is created with this screen as its argument; pushBtn later looks for it by name
        // among the screen's children.
        Kelvani::HouseWall::create(this, Kelvani::HouseWall::kCategoryGirl);
    }
}

void SettingScene::onMoveScene(long code) {
    if (code != kSceneTypeMain) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // The move code is the same in both cases; the tutorial state alone decides which main screen
    // is built.
    engine::Scene* next =
        gameData->isTutorialFinished() ? MainScene::createScene() : TutorialMainScene::createScene();
    engine::TransitionFade* fade = next ? engine::TransitionFade::create(0.5f, next) : nullptr;
    if (!fade) {
        ENGINE_LOG_FAILURE();
        return;
    }
    engine::Director::getInstance()->replaceScene(fade);
}

void SettingScene::initUI() {
    BaseNode* base = getBaseNode();
    if (!base) {
        return;
    }
    base->addMask();
    engine::Node* layout = engine::LayoutLoader::createNode(kSceneFile);
    engine::Node* header = engine::LayoutLoader::createNode(kHeaderFile);
    engine::Node* contents = engine::LayoutLoader::createNode(kContentsFile);
    // The three parts are needed together: if one is missing none is added, and no button gets
    // registered.
    if (!layout || !header || !contents) {
        ENGINE_LOG_FAILURE();
        return;
    }
    for (engine::Node* part : {layout, header}) {
        // Anchored at their top left corner, so both parts hang from the top edge of the base node
        // whatever their height.
        part->setAnchorPoint(engine::Vec2(0, 1));
        part->setPosition(base->getPosTopLeft());
    }
    base->addChild(layout, kZOrderScene);
    base->addChild(header, kZOrderHeader);

    if (auto* list = layout->getChildByName<engine::ListView>("ListView")) {
        // The contents are a plain node, so they are wrapped in a widget of the same size to
        // become the single row of the list.
        engine::Widget* row = engine::Widget::create();
        row->setContentSize(contents->getContentSize());
        contents->setAnchorPoint(engine::Vec2(0, 0));
        contents->setPosition(engine::Vec2(0, 0));
        row->addChild(contents);
        list->pushBackCustomItem(row);
    }

    // Builds two-digit names, so group(6) looks up "group_06". The result may be null, and each
    // use below tests it.
    auto group = [contents](int n) {
        char name[16];
        std::snprintf(name, sizeof(name), "group_%02d", n);
        return contents->getChildByName(name);
    };
    if (engine::Node* charas = group(6)) {
        // Character numbers start at 1 and serve both the cell name and the data lookup: 3 gives
        // "cv_03" and getCharaDTO(3). Cells without a thumbnail sprite are passed over.
        for (int i = 1; i <= kCharaCount; ++i) {
            char name[16];
            std::snprintf(name, sizeof(name), "cv_%02d", i);
            engine::Node* cell = charas->getChildByName(name);
            auto* thumb = cell ? cell->getChildByName<engine::Sprite>("chara_tmb") : nullptr;
            if (thumb) {
                thumb->setTexture(kCharaThumbFolder + gameData->getCharaDTO(i).image_album_btn);
            }
        }
    }

    initBtn();
    registerBtn(kBtnClose, header, "btn_close");
    registerBtn(kBtnWall, header, "btn_wall");
    // Ties group number and button value together: i = 0 takes group_01 with values 3 and 4, i = 3
    // takes group_04 with 9 and 10. Btn has to keep its on/off pairs in this order.
    for (int i = 0; i < 4; ++i) {
        engine::Node* pair = group(i + 1);
        if (!pair) {
            continue;
        }
        registerBtn(static_cast<Btn>(2 * i + 3), pair, "btn_on");
        registerBtn(static_cast<Btn>(2 * i + 4), pair, "btn_off");
    }
    if (engine::Node* links = group(5)) {
        registerBtn(kBtnName, links, "btn_01");
        registerBtn(kBtnWeb16, links, "btn_02");
        registerBtn(kBtnWeb15, links, "btn_03");
    }
    updateBtnView(gameData->getPlayerSettingInfo());

    engine::Button* nameButton = getButton(kBtnName);
    // The hint arrow waits until the main tutorial is done, and shows until the name button has
    // been pressed once.
    if (nameButton && gameData->isTutorialFinished() && !gameData->getPlayerInfo().isNameTutorialFinished) {
        if (IconArrow* arrow = IconArrow::create()) {
            setIconArrow(arrow);
            const engine::Size size = nameButton->getContentSize();
            // Puts the arrow's top centre on the button's top centre: on a button of 200 by 80 the
            // position is (100, 80).
            arrow->setAnchorPoint(engine::Vec2(0.5f, 1));
            arrow->setPosition(engine::Vec2(size.width * 0.5f, size.height));
            nameButton->addChild(arrow);
            arrow->show(IconArrow::kModeLoop);
        }
    }
}

void SettingScene::registerBtn(Btn btn, engine::Node* parent, const std::string& name) {
    addBtnDefaultInfo(btn, parent, "//" + name, true);
    registerBtnFuncEnded(btn, [this](engine::Ref* s, ButtonVani::TouchEventType t) { pushBtn(s, t); });
    if (engine::Button* button = getButton(btn)) {
        button->setScale9Enabled(false);
        // pushBtn recognises the button by this tag alone, so it must stay equal to the Btn value.
        button->setTag(btn);
    }
}

void SettingScene::setBtnState(Btn btn, bool enabled) {
    if (engine::Button* button = getButton(btn)) {
        button->setEnabled(enabled);
    }
}

void SettingScene::updateBtnView(const PlayerSettingEntity& entity) {
    // The order must match the button pairs set up in initUI. Example: with bgm true, button 3
    // (on) is disabled and button 4 (off) is enabled.
    const bool flags[] = {entity.bgm, entity.se, entity.voice, entity.notice};
    for (int i = 0; i < 4; ++i) {
        // Only the button that would change the flag can be pressed.
        setBtnState(static_cast<Btn>(2 * i + 3), !flags[i]);
        setBtnState(static_cast<Btn>(2 * i + 4), flags[i]);
    }
}

void SettingScene::pushBtn(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) {
        return;
    }
    const int tag = button->getTag();
    // Senders whose tag is not a Btn value are ignored before any data is read.
    if (tag < kBtnClose || tag > kBtnWeb15) {
        return;
    }
    const SettingEntity& setting = gameData->getSetting();
    // A copy, unlike the setting above: changes reach GameData only through store.
    PlayerSettingEntity entity = gameData->getPlayerSettingInfo();
    // Captures the copy by reference, so it stores the value as it stands when called, after the
    // case has changed it.
    auto store = [this, &entity] {
        gameData->setPlayerSettingInfo(entity);
        updateBtnView(entity);
    };
    switch (tag) {
    case kBtnClose:
        moveScene(kSceneTypeMain);
        break;
    case kBtnWall:
        if (setting.enable_wall) {
            if (auto* wall = dynamic_cast<Kelvani::HouseWall*>(getChildByName("wallScene"))) {
                wall->show();
            }
        } else {
            openWord(kWordWall);
        }
        break;
    case kBtnBgmOn:
    case kBtnBgmOff:
        // On and off share one case: updateBtnView enables just the button that would change the
        // flag, so flipping it gives the state the button names.
        entity.bgm = !entity.bgm;
        store();
        SoundManager::getInstance()->setBackgroundMusicVolume(entity.bgm ? setting.volume_bgm : 0.0f);
        break;
    case kBtnSeOn:
    case kBtnSeOff:
        entity.se = !entity.se;
        store();
        // A single switch governs two volumes, the ordinary and the enemy effects.
        SoundManager::getInstance()->setVolumeSE(entity.se ? setting.volume_se : 0.0f);
        SoundManager::getInstance()->setVolumeEnemySE(entity.se ? setting.volume_enemySe : 0.0f);
        break;
    case kBtnVoiceOn:
    case kBtnVoiceOff:
        entity.voice = !entity.voice;
        store();
        SoundManager::getInstance()->setVolumeVoice(entity.voice ? setting.volume_voice : 0.0f);
        break;
    case kBtnNoticeOn:
        // Does not touch the flag here, since it may depend on the player's answer.
        pushNoticeOn();
        break;
    case kBtnNoticeOff:
        entity.notice = false;
        store();
        NativeExt::NotificationNativeBridge::setSubscription(false);
        break;
    case kBtnName: {
        if (iconArrow) {
            iconArrow->removeFromParent();
            // The pointer is cleared with the removal, so a second press does not touch the
            // removed arrow.
            iconArrow = nullptr;
        }
        if (!gameData->getPlayerInfo().isNameTutorialFinished) {
            PlayerEntity player = gameData->getPlayerInfo();
            // Once this is stored, initUI no longer adds the arrow on later visits.
            player.isNameTutorialFinished = true;
            gameData->setPlayerInfo(player);
        }
        showPopupNameCHange();
        break;
    }
    case kBtnWeb16:
        openWord(kWordWeb16);
        break;
    case kBtnWeb15:
        openWord(kWordWeb15);
        break;
    default:
        break;
    }
}

void SettingScene::pushNoticeOn() {
    if (NativeExt::NotificationNativeBridge::canRecieveEnabledNotification()) {
        // The flag follows the answer of the permission dialog.
        NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB(
            [this](bool allowed) { onNotificationAnswer(allowed); });
        // The callback is already set at this point, so even an immediate answer from the dialog
        // is received.
        NativeExt::NotificationNativeBridge::initNotification();
        NativeExt::NotificationNativeBridge::showPushPermissionAlert();
        return;
    }
    gameData->setNotificationInitialized(true);
    NativeExt::NotificationNativeBridge::initNotification();
    NativeExt::NotificationNativeBridge::showPushPermissionAlert();
    PlayerSettingEntity entity = gameData->getPlayerSettingInfo();
    // On this path no answer is awaited: the flag and the subscription are switched on straight
    // away.
    entity.notice = true;
    gameData->setPlayerSettingInfo(entity);
    updateBtnView(entity);
    NativeExt::NotificationNativeBridge::setSubscription(true);
}

void SettingScene::onNotificationAnswer(bool allowed) {
    NativeExt::NotificationNativeBridge::setEnabledRemoteNotificationCB(nullptr);
    PlayerSettingEntity entity = gameData->getPlayerSettingInfo();
    entity.notice = allowed;
    gameData->setPlayerSettingInfo(entity);
    updateBtnView(entity);
    NativeExt::NotificationNativeBridge::setSubscription(allowed);
    // Tested before the flag is set below, so a first refusal passes silently. Once the flag is
    // set, a further refusal brings up the popup with word 24.
    if (gameData->isNotificationInitialized() && !allowed) {
        showPopupTutorial(static_cast<WordData::kWord>(kWordPushRefused), nullptr);
    }
    gameData->setNotificationInitialized(true);
}

void SettingScene::openWord(int word) {
    // The local string keeps the characters behind c_str() alive during the call.
    const std::string url = WordData::getInstance()->getWord(static_cast<WordData::kWord>(word));
    NativeExt::CommonNativeBridge::launchBrowser(url.c_str());
}

void SettingScene::showPopupNameCHange() {
    BaseNode* base = getBaseNode();
    PopupNameChange* popup = base ? PopupNameChange::create() : nullptr;
    if (!popup) {
        ENGINE_LOG_FAILURE();
        return;
    }
    base->addChild(popup, kZOrderPopup, kPopupNameChangeName);
    popup->show(gameData->getUserName(), blockedNames);
    popup->callback = [this, popup](PopupNameChange::Btn btn) {
        // Any button closes the popup, but only this one takes over the name.
        if (btn == PopupNameChange::kBtnDecide) {
            PlayerEntity player = gameData->getPlayerInfo();
            player.userName = popup->getChangedName();
            gameData->setPlayerInfo(player);
            // Called right away instead of leaving it to the base's timer, which makes the same
            // call every fifth tick.
            gameData->updatePlayerInfo();
        }
        // The popup is removed only when hide reports back. The base node is fetched again then,
        // as it may have changed by that time.
        popup->hide([this] {
            if (BaseNode* node = getBaseNode()) {
                node->removeChildByName(kPopupNameChangeName, true);
            }
        });
    };
}
