/*
 * Shows one of three pages in a shared list area and switches between them by tab. A tap reaches
 * pushButton, whose tag becomes the type for setType; that stores it, poses the tab graphics and
 * replaces the page. Events from the inner page are forwarded to this class's own callbacks. The
 * layout, the service and the list area are all needed before the first setType, so build fails
 * without any of them.
 */
#include "Element/Album/AlbumMain.h"

#include "Element/Album/AlbumItemList.h"
#include "Element/Album/AlbumLog.h"
#include "Element/Album/AlbumMemberList.h"
#include "Service/AlbumService.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/diary_scene.csb";
// Indexed by AlbumType and by button tag alike, so the order must follow the enum.
const char* const kTabs[] = {"tab_01", "tab_02", "tab_03"};
} // namespace

AlbumMain* AlbumMain::create(bool showCharaSelectRow, AlbumType type) {
    auto* page = new (std::nothrow) AlbumMain(showCharaSelectRow);
    if (!page) {
        return nullptr;
    }
    if (!page->build(type)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool AlbumMain::build(AlbumType type) {
    if (!Node::init()) {
        return false;
    }
    albumService = AlbumService::getInstance();
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode || !albumService) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());
    setListArea(csbNode->getChildByName("ListView"));
    // setList uses the list area without a check, so its absence has to stop creation here.
    if (!listArea) {
        return false;
    }

    initBtn();
    for (int tag = 0; tag < 3; ++tag) {
        addBtnDefaultInfo(kTabs[tag], csbNode, std::string("//") + kTabs[tag], true);
        registerBtnFuncEnded(kTabs[tag], [this](engine::Ref* sender, engine::Widget::TouchEventType touch) {
            pushButton(sender, touch);
        });
        if (engine::Button* button = getButton(kTabs[tag])) {
            button->setTag(tag);
        }
    }
    setType(type);
    return true;
}

void AlbumMain::pushButton(engine::Ref* sender, engine::Widget::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!enabled_ || !button) {
        return;
    }
    // The tab already shown rebuilds its list too.
    setType(static_cast<AlbumType>(button->getTag()));
}

void AlbumMain::setType(AlbumType type) {
    type_ = type;
    setTab(type);
    setList(type);
}

void AlbumMain::setTab(AlbumType type) {
    // Keeps the type within kTabs, which it indexes below.
    if (type < kAlbumTypeMember || type > kAlbumTypeLog) {
        return;
    }
    csbNode->stopAllActions();
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(timeline);
        // The start frame of the animation named after the tab is the pose with that tab selected;
        // pausing there shows it without movement.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(kTabs[type]).start);
    }
}

void AlbumMain::setList(AlbumType type) {
    // The old page goes first, even if no new one can be made. This may happen inside that page's
    // own tap callback, which is why the lists pass on a copy of their data.
    listArea->removeAllChildrenWithCleanup(true);
    const engine::Size size = listArea->getContentSize();
    SlideViewVaniItem* page = nullptr;
    switch (type) {
    case kAlbumTypeMember:
        if (AlbumMemberList* members =
                AlbumMemberList::create(showCharaSelectRow, size, albumService->getAlbumCharaData())) {
            // The forwarding lambdas look up this object's callback at tap time. The first page is
            // built inside create, before the owner can assign any callback, so copying the
            // function here would capture an empty one.
            members->memberCallback = [this](const AlbumCharaDTO& member) {
                if (memberCallback) {
                    memberCallback(member);
                }
            };
            members->charaSelectCallback = [this] {
                if (charaSelectCallback) {
                    charaSelectCallback();
                }
            };
            page = members;
        }
        break;
    case kAlbumTypeItem:
        if (AlbumItemList* items = AlbumItemList::create(size, albumService->getAlbumItemData())) {
            items->callback = [this](const AlbumItemDTO& item) {
                if (itemCallback) {
                    itemCallback(item);
                }
            };
            page = items;
        }
        break;
    case kAlbumTypeLog:
        // The flag tells the log whether there are stills to open; with none it disables and dims
        // its still button.
        if (AlbumLog* log = AlbumLog::create(!albumService->getAlbumLogStillData().empty())) {
            log->callback = [this](AlbumLog::Btn btn) {
                // Bound by reference, so the chosen callback is not copied, and it may be empty.
                const std::function<void()>& call =
                    btn == AlbumLog::kBtnStory ? logStoryCallback : logStillCallback;
                if (call) {
                    call();
                }
            };
            page = log;
        }
        break;
    default:
        break;
    }
    // A page that failed to build leaves the list area empty while the tab stays selected.
    if (page) {
        page->setAnchorPoint(engine::Vec2(0, 0));
        page->setPosition(0, 0);
        listArea->addChild(page);
    }
}
