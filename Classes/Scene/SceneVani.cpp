/*
 * Carries the life cycle that screens share. init requires both managers and builds the scaled
 * root; onEnter settles the banner and the item clock; onEnterTransitionDidFinish registers the
 * listeners and starts the one-second timer, and onExit takes both down again. A move passes
 * through moveScene, which lets one request through and leaves the target to the derived
 * onMoveScene. Ad events arrive in customEventHandler, which halts the director while a movie
 * shows and afterwards runs the stored callback from the task queue.
 */
#include "Scene/SceneVani.h"

#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerEntity.h"
#include "Element/PopupTutorial.h"
#include "Framework/AdNativeBridge.h"
#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "Utils/KVUtil.h"
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/RewardedMovie.h"
#include "engine/TaskQueue.h"
#include "engine/TimelineAction.h"

#include <climits>

namespace {
// The two events bracket the return to the app: the first raises the loading overlay, the second
// takes it down and calls onResume.
const char* const kForegroundPre = "EVENT_COME_TO_FOREGROUND_MAIN_PRE";
const char* const kForeground = "EVENT_COME_TO_FOREGROUND_MAIN";
} // namespace

SceneVani::SceneVani() : gameData(GameData::getInstance()), soundManager(SoundManager::getInstance()) {}

SceneVani::~SceneVani() {
    // Covers a screen destroyed without onExit. After an onExit both pointers are null and the
    // call does nothing.
    removeForegroundListeners();
}

bool SceneVani::init() {
    // Past this check the rest of the class uses both managers without testing them. A missing
    // base node does not fail init, which is why the popup and overlay methods test baseNode
    // themselves.
    if (!engine::Scene::init() || !gameData || !soundManager) {
        return false;
    }
    initBaseNode();
    setSoundVolume();
    return true;
}

void SceneVani::initBaseNode() {
    BaseNode* node = BaseNode::create();
    if (!node) {
        ENGINE_LOG_FAILURE();
        return;
    }
    setBaseNode(node);
    // Only the height decides the scale: a window twice as high as kHeight gives 2, for the width
    // too.
    node->setScale(engine::Director::getInstance()->getWinSize().height / BaseNode::kHeight);
    addChild(node);
}

bool SceneVani::addsItemsOnTimer(kSceneType type) {
    switch (type) {
    case kSceneTypeLogo:
    case kSceneTypePrologue:
    case kSceneTypeCharaSelect:
    case kSceneTypeDebugMenu:
    case kSceneTypeTutorialMain:
    case kSceneTypeTutorialTalk:
        // Logo and debug menu have no timer at all; the other types here still save the player
        // each fifth tick but get no items from it.
        return false;
    default:
        return true;
    }
}

void SceneVani::onEnter() {
    engine::Scene::onEnter();
    // A screen that is entered again must accept moves, even if it was left through one.
    movePending = false;
    if (showsBanner(sceneType)) {
        showBanner();
    } else {
        hideBanner();
    }
    // Types not named here keep the item clock as the previous screen left it, running or paused.
    switch (sceneType) {
    case kSceneTypeMain:
    case kSceneTypeTalk:
    case kSceneTypeStory:
    case kSceneTypeSetting:
        gameData->resumeAddNextItem();
        break;
    case kSceneTypeLogo:
    case kSceneTypePrologue:
        gameData->pauseAddNextItem();
        break;
    default:
        break;
    }
}

void SceneVani::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    NativeExt::AdNativeBridge::stopInterstitial();

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Drops listeners of an earlier run first, since overwriting the pointers would leak the
    // references retained below.
    removeForegroundListeners();
    foregroundPreListener = engine::EventListenerCustom::create(
        kForegroundPre, [this](engine::EventCustom*) { setLoadingVisible(true); });
    foregroundListener = engine::EventListenerCustom::create(kForeground, [this](engine::EventCustom*) {
        setLoadingVisible(false);
        if (showsBanner(sceneType)) {
            showBanner();
        }
        onResume();
    });
    for (engine::EventListenerCustom* listener : {foregroundPreListener, foregroundListener}) {
        // This reference belongs to the class and is given back in removeForegroundListeners, so
        // the pointers stay valid until then.
        listener->retain();
        dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    }
    addCustomEventListener();

    if (hasSecondTimer(sceneType)) {
        schedule([this](float dt) { onSecond(dt); }, 1.0f, kTimerKey);
    }
    showEntryInterstitial();
}

void SceneVani::showEntryInterstitial() {
    // The switch runs on int because one label, 9, is not an enumerator of kSceneType.
    switch (static_cast<int>(sceneType)) {
    case kSceneTypeSetting:
        showInterstitialAd(kInterstitialPlaceSetting, false);
        break;
    case kSceneTypeTalk:
    case kSceneTypeAlbum:
    case kInterstitialOnlySceneType:
        showInterstitialAd(kInterstitialPlaceDefault, false);
        break;
    case kSceneTypeChat:
        if (gameData->getPlayerInfo().isChatTutorialFinished) {
            showInterstitialAd(kInterstitialPlaceDefault, false);
        }
        break;
    default:
        break;
    }
}

void SceneVani::onExit() {
    engine::Scene::onExit();
    unschedule(kTimerKey);
    removeForegroundListeners();
    textureCacheClear();
    removeCustomEventListner();
}

void SceneVani::removeForegroundListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Loops over the addresses of the members, not their values, so that the members themselves
    // become null and a second call finds nothing to release.
    for (engine::EventListenerCustom** listener : {&foregroundPreListener, &foregroundListener}) {
        if (*listener) {
            dispatcher->removeEventListener(*listener);
            (*listener)->release();
            *listener = nullptr;
        }
    }
}

void SceneVani::onResume() {
    if (resumeCallback) {
        resumeCallback();
    }
}

void SceneVani::moveScene(long code) {
    if (movePending) {
        return;
    }
    // Set before onMoveScene runs, so a request made from inside it is dropped and a
    // cancelMoveScene made there stays in force. Example: moveScene(5) sets the flag, and a
    // following moveScene(7) returns at once until onEnter or cancelMoveScene clears it.
    movePending = code != 0;
    onMoveScene(code);
}

void SceneVani::showBanner() {
    NativeExt::AdNativeBridge::startBanner();
}

void SceneVani::hideBanner() {
    NativeExt::AdNativeBridge::stopBanner();
}

void SceneVani::textureCacheClear() {
    engine::Director::getInstance()->purgeCachedData();
}

void SceneVani::setLoadingVisible(bool visible) {
    if (sceneType == kSceneTypeLogo || sceneType == kSceneTypePrologue || !baseNode) {
        return;
    }
    if (!visible) {
        if (loadingNode) {
            loadingNode->removeFromParent();
            // The pointer has to be cleared along with the removal; otherwise the next request to
            // show would take the overlay for present and return.
            setLoadingNode(nullptr);
        }
        return;
    }
    // Repeated requests to show share one overlay, so a single hide is enough.
    if (loadingNode) {
        return;
    }
    engine::Node* overlay = engine::LayoutLoader::createNode(kLoadingLayout);
    if (!overlay) {
        return;
    }
    overlay->setName("loading");
    // The app is not ready for input until the clock has been synced again.
    engine::Node* blocker = engine::Node::create();
    blocker->setName("touchBlocker");
    blocker->setContentSize(overlay->getContentSize());
    engine::EventListenerTouchOneByOne* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and together with swallowing it keeps listeners behind the
    // blocker from receiving it.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                  blocker);
    overlay->addChild(blocker);
    setLoadingNode(overlay);
    baseNode->addChild(overlay, INT_MAX);
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLoadingLayout)) {
        overlay->runAction(timeline);
        timeline->play("in", false);
    }
}

void SceneVani::showPopupTutorial(WordData::kWord word, std::function<void()> done) {
    PopupTutorial* popup = baseNode ? PopupTutorial::create() : nullptr;
    if (!popup) {
        ENGINE_LOG_FAILURE();
        return;
    }
    popup->setName(kPopupTutorialName);
    baseNode->addChild(popup, INT_MAX);
    popup->setText(word);
    // The popup closes from inside its own animation: it is taken off on the next frame, not there.
    popup->show(nullptr, [this, done] {
        scheduleOnce(
            [this, done](float) {
                // The popup is looked up by name and gone before done runs, so done can open
                // another tutorial popup under the same name.
                baseNode->removeChildByName(kPopupTutorialName);
                if (done) {
                    done();
                }
            },
            0, kRemoveTutorialPopup);
    });
}

void SceneVani::showPopupTutorilTalk(PopupTutorialTalk::Msg msg, std::function<void()> done) {
    PopupTutorialTalk* popup = baseNode ? PopupTutorialTalk::create() : nullptr;
    if (!popup) {
        ENGINE_LOG_FAILURE();
        return;
    }
    popup->setName(kPopupTutorialTalkName);
    baseNode->addChild(popup, INT_MAX);
    // Closes the same way as showPopupTutorial, a frame late, but with its own node name and
    // schedule key, so the two popups do not cancel each other's removal.
    popup->show(msg, [this, done] {
        scheduleOnce(
            [this, done](float) {
                baseNode->removeChildByName(kPopupTutorialTalkName);
                if (done) {
                    done();
                }
            },
            0, kRemoveTutorialTalkPopup);
    });
}

void SceneVani::showInterstitialAd(InterstitialPlace place, bool force) {
    // The gate is asked even when forced: its first chance is used up either way.
    if (!gameData->canShowInterstitialAd() && !force) {
        return;
    }
    // When no frame can be made the method leaves before the two resets below, so the interval is
    // not restarted for an ad that never appeared.
    CSPopupInterstitialAd* frame = baseNode ? CSPopupInterstitialAd::create(place) : nullptr;
    if (!frame) {
        ENGINE_LOG_FAILURE();
        return;
    }
    frame->setName(kInterstitialName);
    baseNode->addChild(frame, INT_MAX);
    frame->show();
    gameData->interstitialItemCount = 0;
    gameData->setLastAdDisplayedAt(KVUtil::TimeUtil::getNow());
}

void SceneVani::showMovieAd(std::function<void()> finished) {
    if (!engine::RewardedMovie::isPrepared()) {
        return;
    }
    movieFinishedCallback = std::move(finished);
    gameData->movieFailedNotice = false;
    // Silences the music during the movie; noticeVideoResult brings the volume back through
    // setSoundVolume.
    soundManager->setBackgroundMusicVolume(0);
    engine::RewardedMovie::play();
}

void SceneVani::noticeVideoResult() {
    setSoundVolume();
    // The callback is moved out and the member cleared before the call, so a callback that starts
    // another movie can store a new one without losing it.
    std::function<void()> done = std::move(movieFinishedCallback);
    movieFinishedCallback = nullptr;
    if (done) {
        done();
    }
}

float SceneVani::getBGMVolume() const {
    const PlayerSettingEntity& player = gameData->getPlayerSettingInfo();
    if (player.id < 0) {
        return 0;
    }
    const SettingEntity& setting = gameData->getSetting();
    // Without a loaded setting row the music falls back to 0.5. With bgm off the result is 0 in
    // either case.
    if (setting.settingId <= 0) {
        return player.bgm ? 0.5f : 0;
    }
    return player.bgm ? setting.volume_bgm : 0;
}

void SceneVani::setSoundVolume() {
    const PlayerSettingEntity& player = gameData->getPlayerSettingInfo();
    if (player.id <= 0) {
        // Only the overall effect volume is set here; the SE, enemy SE and voice volumes keep
        // their earlier values.
        soundManager->setEffectVolume(0);
    } else {
        soundManager->setEffectVolume(0.7f);
        const SettingEntity& setting = gameData->getSetting();
        const bool loaded = setting.settingId > 0;
        // Each group resolves in two steps: player switch off gives 0; switch on gives the
        // setting's volume, or 0.7 while settingId is not above 0.
        soundManager->setVolumeSE(player.se ? (loaded ? setting.volume_se : 0.7f) : 0);
        soundManager->setVolumeEnemySE(player.se ? (loaded ? setting.volume_enemySe : 0.7f) : 0);
        soundManager->setVolumeVoice(player.voice ? (loaded ? setting.volume_voice : 0.7f) : 0);
    }
    soundManager->setBackgroundMusicVolume(getBGMVolume());
}

void SceneVani::changeBGM(const std::string& name) {
    if (name == gameData->currentBgmName) {
        return;
    }
    // Read before the fade starts and captured by value with the name, so the fade-in needs
    // neither this screen nor the caller's string.
    const float volume = getBGMVolume();
    SoundManager* sound = soundManager;
    if (sound->isBackgroundMusic()) {
        // The fade outlives the screen that asked for it: it holds only the manager.
        sound->fadeOutBackgroundMusic(
            [sound, name, volume] { sound->fadeInBackgroundMusic(name.c_str(), true, 0, volume); }, 0);
    } else {
        sound->setBackgroundMusicVolume(volume);
        sound->playBackgroundMusic(name.c_str(), true);
    }
}

void SceneVani::addCustomEventListener() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kAdEventNames) {
        // One handler serves all the names and tells them apart by event name; a name without a
        // branch there has no effect.
        dispatcher->addCustomEventListener(name,
                                           [this](engine::EventCustom* event) { customEventHandler(event); });
    }
}

void SceneVani::removeCustomEventListner() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kAdEventNames) {
        dispatcher->removeCustomEventListeners(name);
    }
}

void SceneVani::customEventHandler(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    engine::Director* director = engine::Director::getInstance();
    if (name == "kAdsDidShow") {
        // Stops both the director and its animation; kAdsDidHide has to undo both, or the game
        // stays frozen.
        director->pause();
        director->stopAnimation();
    } else if (name == "kAdsDidCompleteShow") {
        // The reward is only flagged here, separately for the talk screen and for every other
        // type. The callback given to showMovieAd runs later, after kAdsDidHide.
        if (sceneType == kSceneTypeTalk) {
            gameData->movieRewardedTalk = true;
        } else {
            gameData->movieRewardedMain = true;
        }
        gameData->updateMoveWatchedAt();
        gameData->resetTalkCount();
    } else if (name == "kAdsDidHide") {
        gameData->movieFailedNotice = false;
        director->resume();
        director->startAnimation();
        // The screen may be replaced before the queue runs: it stays alive until then.
        retain();
        // release comes last because it may destroy the screen, and noticeVideoResult still needs
        // it.
        engine::TaskQueue::getInstance()->post([this] {
            noticeVideoResult();
            release();
        });
    }
}

void SceneVani::onSecond(float) {
    const long now = KVUtil::TimeUtil::getNow();
    // The counter starts at 5, so the first tick saves at once (5 + 1 > 4) and resets to 0. Four
    // ticks then raise it to 4 and the next one saves again: ticks 1, 6, 11, one save in five
    // seconds.
    if (saveCounter + 1 > 4) {
        saveCounter = 0;
        gameData->updatePlayerInfo();
    } else {
        saveCounter += 1;
    }
    if (!addsItemsOnTimer(sceneType)) {
        return;
    }
    // Same scheme with a start of 60: the list is refreshed on the first tick that gets here and
    // then on each sixtieth after it.
    if (itemCounter + 1 > 59) {
        itemCounter = 0;
        gameData->updateAvailableItemEntityList();
    } else {
        itemCounter += 1;
    }
    // addNextItem stands first so that it runs on each tick, even when no callback is set.
    if (gameData->addNextItem(now, false) && newItemCallback) {
        newItemCallback();
    }
}
