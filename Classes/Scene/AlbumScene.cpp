/*
 * Builds the album screen and routes its buttons. onEnter runs initUI, which puts the header and
 * the slide view into the base node and, after a replay, reopens the story list the player left
 * from. Page callbacks open popups or push a story list as the second page; storyList mirrors that
 * page so that confirmPlayStory can save it in the service. Popups and the still viewer are found
 * by node name, which keeps each to one at a time, and are removed through the scheduler. Moves to
 * another scene end in onMoveScene.
 */
#include "Scene/AlbumScene.h"

#include "Data/GameData.h"
#include "Data/WordData.h"
#include "Element/Album/AlbumHeader.h"
#include "Element/Album/AlbumMain.h"
#include "Element/Album/AlbumStill.h"
#include "Element/Album/AlbumStoryList.h"
#include "Element/Album/PopupItem.h"
#include "Element/Chara/PopupChara.h"
#include "Element/Chara/PopupComfirmPlayStory.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/HouseWall.h"
#include "Framework/SlideViewVani.h"
#include "Scene/AlbumStoryScene.h"
#include "Scene/BaseNode.h"
#include "Scene/CharaSelectScene.h"
#include "Scene/MainScene.h"
#include "Scene/PrologueScene.h"
#include "Service/AlbumService.h"
#include "Transition/TransitionSceneLirra.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <new>

namespace {
// Drawing order inside the base node. The still viewer lies above the popups because the profile
// popup stays open while its stills are shown.
constexpr int kZSlideView = 0;
constexpr int kZHeader = 1;
constexpr int kZPopup = 2;
constexpr int kZStill = 3;
} // namespace

engine::Scene* AlbumScene::createScene(bool cameFromCharaSelect) {
    engine::Scene* scene = engine::Scene::create();
    AlbumScene* screen = create(cameFromCharaSelect);
    if (!scene || !screen) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}

AlbumScene* AlbumScene::create(bool cameFromCharaSelect) {
    AlbumScene* screen = new (std::nothrow) AlbumScene();
    if (screen && screen->init(cameFromCharaSelect)) {
        screen->autorelease();
        return screen;
    }
    // Reached with a null pointer or with a screen whose init failed; delete accepts both.
    delete screen;
    return nullptr;
}

bool AlbumScene::init(bool fromCharaSelect) {
    // Set before the base init, so that the flag already holds during everything init calls.
    cameFromCharaSelect = fromCharaSelect;
    if (!SceneVani::init()) {
        return false;
    }
    albumService = AlbumService::getInstance();
    changeBGM("bgm_main");
    return true;
}

void AlbumScene::onEnter() {
    SceneVani::onEnter();
    initUI();
    Kelvani::HouseWall::create(this, Kelvani::HouseWall::kCategoryGirl);
}

void AlbumScene::initUI() {
    if (!getBaseNode() || !albumService) {
        ENGINE_LOG_FAILURE();
        return;
    }
    getBaseNode()->addMask();
    initHeader();
    // A copy, because the service's record is reset below while this one is still in use. A
    // storyId above 0 marks a return from a replay; then the tab and the list are restored,
    // otherwise the member tab opens.
    const AlbumStorySceneDTO back = albumService->storySceneDTO;
    // showStoryList(back) builds its page from the record and doesn't fill this member, so it is
    // set here; without it, a second replay would save an empty list.
    storyList = back.storyList;
    const bool fromReplay = back.storyId > 0;
    initSlideView(fromReplay ? back.albumType : kAlbumTypeMember);
    if (fromReplay) {
        showStoryList(back);
    }
    // Clears the record so that the next plain opening of the album doesn't jump to an old story
    // list.
    albumService->storySceneDTO = AlbumStorySceneDTO();
}

void AlbumScene::initHeader() {
    header = AlbumHeader::create();
    if (!header) {
        return;
    }
    header->setAnchorPoint(engine::Vec2(0, 1));
    header->setPosition(getBaseNode()->getPosTopLeft());
    getBaseNode()->addChild(header, kZHeader);
    header->callback = [this](AlbumHeader::Btn btn) {
        switch (btn) {
        case AlbumHeader::kBtnWall:
            if (gameData && gameData->getSetting().enable_wall) {
                // Looked up at the time of the tap, since onEnter creates the wall only after the
                // header.
                if (auto* wall = dynamic_cast<Kelvani::HouseWall*>(getChildByName(kWallNodeName))) {
                    wall->show();
                }
            } else {
                NativeExt::CommonNativeBridge::launchBrowser(
                    WordData::getInstance()->getWord(static_cast<WordData::kWord>(kWordWallUrl)).c_str());
            }
            break;
        case AlbumHeader::kBtnClose:
            moveScene(cameFromCharaSelect ? kSceneTypeCharaSelect : kSceneTypeMain);
            break;
        case AlbumHeader::kBtnBack:
            hideStoryList();
            break;
        }
    };
}

void AlbumScene::initSlideView(AlbumType type) {
    slideView = SlideViewVani::create(createAlbumMain(type));
    if (!slideView) {
        return;
    }
    slideView->setAnchorPoint(engine::Vec2(0, 1));
    slideView->setPosition(getBaseNode()->getPosTopLeft());
    getBaseNode()->addChild(slideView, kZSlideView);
    slideView->eventCallback = [this](SlideViewVani::Event event) {
        switch (event) {
        case SlideViewVani::kEventSlideToNextBegan:
            if (header) {
                header->playGoToStoryListAnimation();
            }
            break;
        case SlideViewVani::kEventSlideToNextEnded:
            break;
        case SlideViewVani::kEventSlidePreviousBegan:
            if (header) {
                header->playBackToMainAnimation();
            }
            break;
        case SlideViewVani::kEventSlidePreviousEnded:
            // The list page is gone once the slide back has ended, so its rows are dropped here
            // too, whichever way the slide was started.
            storyList.clear();
            break;
        }
    };
}

AlbumMain* AlbumScene::createAlbumMain(AlbumType type) {
    AlbumMain* page = AlbumMain::create(albumService->showsCharaSelectRow(cameFromCharaSelect), type);
    if (!page) {
        return nullptr;
    }
    page->memberCallback = [this](const AlbumCharaDTO& chara) { showPopupChara(chara); };
    page->charaSelectCallback = [this] { moveScene(kSceneTypeCharaSelect); };
    page->itemCallback = [this](const AlbumItemDTO& item) { showPopupItem(item); };
    page->logStoryCallback = [this] { showLogStoryList(); };
    page->logStillCallback = [this] {
        // With no stills to show, the tap does nothing and no empty viewer opens.
        const std::deque<std::string> stills = albumService->getAlbumLogStillData();
        if (!stills.empty()) {
            showStill(stills);
        }
    };
    return page;
}

AlbumMain* AlbumScene::getAlbumMain() const {
    // Null while there is no slide view or its first page isn't an AlbumMain; callers must check.
    return slideView ? dynamic_cast<AlbumMain*>(slideView->getBaseNode()) : nullptr;
}

// ---- Story lists ----

AlbumStoryList* AlbumScene::createAlbumStoryList(const AlbumCharaDTO& chara, bool isLog) {
    // Kept in the member as well as shown, since confirmPlayStory saves it for the way back. The
    // log list belongs to no single character, so it goes on with id 0.
    storyList = isLog ? albumService->getAlbumLogStoryData()
                      : albumService->getAlbumCharaStoryData(chara.chara.charaId);
    return createAlbumStoryList(storyList, isLog ? 0 : chara.chara.charaId, isLog);
}

AlbumStoryList* AlbumScene::createAlbumStoryList(const std::vector<AlbumStoryDTO>& list, int charaId,
                                                 bool isLog) {
    // A log list, or a missing gameData, gets an empty character instead of a lookup.
    const CharaDTO chara = isLog || !gameData ? CharaDTO() : gameData->getCharaDTO(charaId);
    AlbumStoryList* page = AlbumStoryList::create(list, chara, isLog);
    if (!page) {
        return nullptr;
    }
    page->callback = [this](const AlbumStoryDTO& row) { showComfirmPlayStoryPopup(row); };
    return page;
}

void AlbumScene::showStoryList(const AlbumCharaDTO& chara) {
    // One story list at a time. The test must come before createAlbumStoryList, which overwrites
    // storyList and would leave it out of step with the page on show.
    if (!slideView || slideView->getHasNextNode()) {
        return;
    }
    if (AlbumStoryList* page = createAlbumStoryList(chara, false)) {
        slideView->addNextNode(page);
        slideView->slideToNext(true);
    }
}

void AlbumScene::showLogStoryList() {
    if (!slideView || slideView->getHasNextNode()) {
        return;
    }
    if (AlbumStoryList* page = createAlbumStoryList(AlbumCharaDTO(), true)) {
        slideView->addNextNode(page);
        slideView->slideToNext(true);
    }
}

void AlbumScene::showStoryList(const AlbumStorySceneDTO& dto) {
    if (!slideView || slideView->getHasNextNode()) {
        return;
    }
    // The saved tab decides the kind of list: with kAlbumTypeLog isLog is true and charaId goes
    // unused, with another tab the character is looked up by charaId.
    if (AlbumStoryList* page =
            createAlbumStoryList(dto.storyList, dto.charaId, dto.albumType == kAlbumTypeLog)) {
        slideView->addNextNode(page);
        slideView->slideToNext(false);
    }
}

void AlbumScene::hideStoryList() {
    if (slideView && slideView->getHasNextNode()) {
        slideView->slidePrevious(true);
    }
    storyList.clear();
}

// ---- Popups ----

void AlbumScene::removePopupLater(std::function<void()> then) {
    // The request comes from the popup's own hide callback. Removing the node right there could
    // destroy the object whose function is still running, so the scheduler does it after that call
    // has returned.
    scheduleOnce(
        [this, then](float) {
            if (getBaseNode()) {
                getBaseNode()->removeChildByName(kPopupName, true);
            }
            // Runs after the removal, when the name kPopupName is free again and a new popup could
            // open.
            if (then) {
                then();
            }
        },
        0, kScheduleRemovePopup);
}

void AlbumScene::closePopup() {
    // The three popup classes are told apart by cast to reach their own hide. Without an open
    // popup all the casts give null and nothing happens.
    engine::Node* popup = getBaseNode() ? getBaseNode()->getChildByName(kPopupName) : nullptr;
    if (auto* chara = dynamic_cast<PopupChara*>(popup)) {
        chara->hide([this] { removePopupLater(nullptr); });
    } else if (auto* item = dynamic_cast<PopupItem*>(popup)) {
        item->hide([this] { removePopupLater(nullptr); });
    } else if (auto* confirm = dynamic_cast<PopupComfirmPlayStory*>(popup)) {
        confirm->hide([this] { removePopupLater(nullptr); });
    }
}

void AlbumScene::showPopupChara(const AlbumCharaDTO& chara) {
    // A popup that is still hiding keeps its name until it is removed, so a quick second tap is
    // ignored as well.
    if (!getBaseNode() || getBaseNode()->getChildByName(kPopupName)) {
        return;
    }
    PopupChara* popup = PopupChara::create(PopupChara::kTypeDiary, chara, false);
    if (!popup) {
        return;
    }
    getBaseNode()->addChild(popup, kZPopup, kPopupName);
    popup->show([this, popup](PopupChara::Btn btn, const AlbumCharaDTO& member) {
        switch (btn) {
        case PopupChara::kBtnStory:
            // Three steps in turn: hide the popup, remove it, then open the member's story list.
            // member is captured by value because the callback's reference may be gone by the time
            // the list opens.
            popup->hide([this, member] { removePopupLater([this, member] { showStoryList(member); }); });
            break;
        case PopupChara::kBtnStill:
            // The popup isn't closed here, so the player returns to it when the still viewer goes
            // away.
            showStill(member.stillImages);
            break;
        case PopupChara::kBtnClose:
            closePopup();
            break;
        default:
            break;
        }
    });
}

void AlbumScene::showPopupItem(const AlbumItemDTO& item) {
    if (!getBaseNode() || getBaseNode()->getChildByName(kPopupName)) {
        return;
    }
    PopupItem* popup = PopupItem::create(item);
    if (!popup) {
        return;
    }
    getBaseNode()->addChild(popup, kZPopup, kPopupName);
    popup->show([this] { closePopup(); });
}

void AlbumScene::showComfirmPlayStoryPopup(const AlbumStoryDTO& story) {
    if (!getBaseNode() || getBaseNode()->getChildByName(kPopupName)) {
        return;
    }
    PopupComfirmPlayStory* popup = PopupComfirmPlayStory::create(PopupComfirmPlayStory::kTypeDiary, story);
    if (!popup) {
        return;
    }
    getBaseNode()->addChild(popup, kZPopup, kPopupName);
    popup->show([this, story](PopupComfirmPlayStory::Btn btn) {
        if (btn == PopupComfirmPlayStory::kBtnOK) {
            // The popup stays until the scene is replaced.
            confirmPlayStory(story);
        } else {
            closePopup();
        }
    });
}

void AlbumScene::confirmPlayStory(const AlbumStoryDTO& story) {
    // The tab is saved with the story and the list, and initUI of the next album screen restores
    // all three. Without a main page the member tab is used.
    const AlbumMain* main = getAlbumMain();
    // Must be written before moveScene, as the service is what carries the choice into the next
    // scene.
    albumService->storySceneDTO =
        AlbumService::makeStorySceneDTO(story, main ? main->getType() : kAlbumTypeMember, storyList);
    moveScene(AlbumService::replayStartsWithOpening(story.storyType) ? kSceneTypePrologue
                                                                     : kSceneTypeAlbumStory);
}

// ---- Stills ----

void AlbumScene::showStill(const std::deque<std::string>& stills) {
    if (!getBaseNode() || getBaseNode()->getChildByName(kStillName)) {
        return;
    }
    hideBanner();
    AlbumStill* still = AlbumStill::create();
    if (!still) {
        return;
    }
    getBaseNode()->addChild(still, kZStill, kStillName);
    still->show(stills);
    still->callback = [this](AlbumStill::Btn btn) {
        if (btn != AlbumStill::kBtnReturn) {
            return;
        }
        // Removal waits for the scheduler for the same reason as with popups: this code runs
        // inside the viewer's own callback. showBanner then undoes the hideBanner made on opening.
        scheduleOnce(
            [this](float) {
                if (getBaseNode()) {
                    getBaseNode()->removeChildByName(kStillName, true);
                }
                showBanner();
            },
            0, kScheduleRemoveStill);
    };
}

// ---- Moves ----

void AlbumScene::onMoveScene(long code) {
    engine::Scene* next = nullptr;
    TransitionSceneLirra::Type curtain = TransitionSceneLirra::kTypeHeart;
    switch (code) {
    case kSceneTypePrologue:
        next = PrologueScene::createScene(true);
        curtain = TransitionSceneLirra::kTypeStory;
        break;
    case kSceneTypeCharaSelect:
        // The flag is passed inverted: false when the album was itself opened from the character
        // select, true otherwise.
        next = CharaSelectScene::createScene(!cameFromCharaSelect);
        break;
    case kSceneTypeMain:
        next = MainScene::createScene();
        break;
    case kSceneTypeAlbumStory:
        next = AlbumStoryScene::createScene();
        curtain = TransitionSceneLirra::kTypeStory;
        break;
    default:
        return;
    }
    // If the next scene can't be built, the failure is logged and the album stays on screen.
    if (!next) {
        ENGINE_LOG_FAILURE();
        return;
    }
    if (TransitionSceneLirra* transition = TransitionSceneLirra::create(next, curtain, 0)) {
        engine::Director::getInstance()->replaceScene(transition);
    }
}
