#pragma once

#include "Data/WordData.h"
#include "Element/PopupTutorialTalk.h"
#include "Framework/CSPopupInterstitialAd.h"
#include "engine/Scene.h"

#include <functional>
#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
} // namespace engine

class BaseNode;
class GameData;
class SoundManager;

// The base of every screen: its design-area root, its scene type, the move protocol, the one-second
// timer that saves the player and brings home items, the life-cycle and ad listeners, the loading overlay
// shown while the app comes back from the background, the interstitial and rewarded-movie ads, the two
// tutorial popups and the music switch. A screen's createScene() returns a plain engine scene holding the
// screen as its only child.
class SceneVani : public engine::Scene {
public:
    // Also the numbering of move codes: a code names the screen to go to.
    enum kSceneType {
        kSceneTypeLogo = 0,
        kSceneTypePrologue = 1,
        kSceneTypeCharaSelect = 2,
        kSceneTypeMain = 3,
        kSceneTypeTalk = 4,
        kSceneTypeStory = 5,
        kSceneTypeAlbum = 6,
        kSceneTypeAlbumStory = 7,
        kSceneTypeSetting = 8,
        kSceneTypeDebugMenu = 10,
        kSceneTypeChat = 11,
        kSceneTypeLove = 12,
        kSceneTypeTutorialMain = 13,
        kSceneTypeTutorialTalk = 14,
    };

    static constexpr const char* kLoadingLayout = "csb/lirra/UI/res/loading_02.csb";
    static constexpr const char* kTimerKey = "SCENE_VANI_ONE_SECOND";
    static constexpr const char* kPopupTutorialName = "popupTutorial";
    static constexpr const char* kPopupTutorialTalkName = "popupTutorialTalk";
    static constexpr const char* kInterstitialName = "CSPopupInterstitialAd";
    static constexpr const char* kRemoveTutorialPopup = "REMOVE_TUTORIAL_POPUP";
    static constexpr const char* kRemoveTutorialTalkPopup = "REMOVE_TUTORIAL_TALK_POPUP";
    // No screen has this type; the entry interstitial still names it.
    static constexpr int kInterstitialOnlySceneType = 9;
    static constexpr const char* kAdEventNames[] = {"kAdsFetchCompleted", "kAdsDidShow",
                                                    "kAdsDidCompleteShow", "kAdsDidHide", "kAdsPlayFailed"};

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual kSceneType getSceneType() const { return sceneType; }
    virtual void setSceneType(kSceneType type) { sceneType = type; }
    // Runs resumeCallback when set (the screen's answer to the return from the background).
    virtual void onResume();
    virtual void onMoveScene(long code) = 0;
    virtual void cancelMoveScene() { movePending = false; }
    virtual BaseNode* getBaseNode() const { return baseNode; }
    virtual void setBaseNode(BaseNode* node) { baseNode = node; }
    virtual engine::Node* getLoadingNode() const { return loadingNode; }
    virtual void setLoadingNode(engine::Node* node) { loadingNode = node; }

    void initBaseNode();
    // Ignored while an earlier non-zero request is pending; code 0 leaves the screen movable.
    void moveScene(long code);
    bool isMovePending() const { return movePending; }

    void showBanner();
    void hideBanner();
    void textureCacheClear();
    // Types 0 and 1 never show the overlay.
    void setLoadingVisible(bool visible);

    // One tutorial message over the screen; done runs after it has been closed and taken off.
    void showPopupTutorial(WordData::kWord word, std::function<void()> done);
    // The guided talk msg over the screen; done runs after it has been closed and taken off.
    void showPopupTutorilTalk(PopupTutorialTalk::Msg msg, std::function<void()> done);
    // Shows the interstitial frame when GameData's gate lets it through or force is set, and restarts
    // the gate's interval.
    void showInterstitialAd(InterstitialPlace place, bool force);

    // Plays a rewarded movie when one is prepared; finished runs after the movie has closed. Nothing
    // happens, and finished is dropped, when none is prepared.
    void showMovieAd(std::function<void()> finished);
    void noticeVideoResult();

    float getBGMVolume() const;
    void setSoundVolume();
    // Fades the playing music out and the new one in; nothing when it is the music already playing.
    void changeBGM(const std::string& name);

    void addCustomEventListener();
    // Removes every listener of the five ad events, also those that other objects registered.
    void removeCustomEventListner();
    void customEventHandler(engine::EventCustom* event);

    void setResumeCallback(std::function<void()> callback) { resumeCallback = std::move(callback); }
    void setNewItemCallback(std::function<void()> callback) { newItemCallback = std::move(callback); }

    // The one-second timer's step.
    void onSecond(float dt);

    // The scene types of the base's own rules.
    static bool hasSecondTimer(kSceneType type) {
        return type != kSceneTypeLogo && type != kSceneTypeDebugMenu;
    }
    static bool addsItemsOnTimer(kSceneType type);
    static bool showsBanner(kSceneType type) { return hasSecondTimer(type); }

protected:
    SceneVani();
    ~SceneVani() override;

    bool movePending = false;
    GameData* gameData = nullptr;
    SoundManager* soundManager = nullptr;
    kSceneType sceneType = kSceneTypeLogo;
    std::function<void()> resumeCallback;
    std::function<void()> newItemCallback;
    std::function<void()> movieFinishedCallback;
    engine::EventListenerCustom* foregroundPreListener = nullptr;
    engine::EventListenerCustom* foregroundListener = nullptr;
    int saveCounter = 5;
    int itemCounter = 60;
    BaseNode* baseNode = nullptr;
    engine::Node* loadingNode = nullptr;

private:
    void removeForegroundListeners();
    void showEntryInterstitial();
};
