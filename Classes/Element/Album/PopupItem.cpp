/*
 * Shows one album item in a popup that animates in and out. create fills the layout once from a
 * copy of the item; show stores the close callback, holds the popup on its first frame and then
 * plays it in, and only after that does the close button get its handler. Pressing the button just
 * calls the stored callback, so the owner decides when to call hide. Both directions go through
 * play, which keeps a single tagged timeline on the layout.
 */
#include "Element/Album/PopupItem.h"

#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
// Marks the popup's timeline so that a new one can stop the one before it.
constexpr int kTimelineTag = 1000;
}

PopupItem* PopupItem::create(const AlbumItemDTO& item) {
    PopupItem* popup = new (std::nothrow) PopupItem(item);
    // Deleting null does nothing, so a failed allocation and a failed init can share this branch.
    if (!popup || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->initUI();
    popup->autorelease();
    return popup;
}

void PopupItem::initUI() {
    csbNode = engine::LayoutLoader::createNode(kCsbFile);
    if (!csbNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());
    // The mask takes touches itself as long as the popup is in use.
    if (auto* mask = csbNode->getChildByName<engine::Widget>("mask")) {
        mask->setTouchEnabled(true);
    }
    engine::Node* group = csbNode->getChildByPath("popup/group");
    if (!group) {
        return;
    }
    if (auto* name = group->getChildByName<engine::Text>("name")) {
        name->setString(item.name);
    }
    if (auto* text = group->getChildByName<engine::Text>("text_01")) {
        text->setString(item.description);
    }
    if (auto* picture = group->getChildByPath<engine::Sprite>("item_base_big/mask/item_sample")) {
        picture->setTexture(kPictureFolder + item.image);
    }
    initBtn();
    // Only the lookup happens here; the handler is registered in show, after the "in" animation.
    addBtnDefaultInfo(kBtnClose, group, "//btn_01", true);
}

void PopupItem::play(const char* name, std::function<void()> done) {
    if (!csbNode) {
        return;
    }
    // Stopped first, so two timelines never drive the layout together.
    csbNode->stopActionByTag(kTimelineTag);
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kCsbFile);
    if (!timeline) {
        return;
    }
    timeline->setTag(kTimelineTag);
    csbNode->runAction(timeline);
    timeline->play(name, false);
    timeline->setLastFrameCallFunc(std::move(done));
}

void PopupItem::show(std::function<void()> onClose) {
    closeCallback = std::move(onClose);
    if (!csbNode) {
        return;
    }
    csbNode->stopActionByTag(kTimelineTag);
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kCsbFile)) {
        timeline->setTag(kTimelineTag);
        csbNode->runAction(timeline);
        timeline->play("in", false);
        // Pausing on the first frame before the popup becomes visible keeps it from appearing in
        // its finished pose for a moment.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    csbNode->setVisible(true);
    scheduleOnce(
        [this](float) {
            // Clears the paused timeline before the real run begins.
            csbNode->stopAllActions();
            play("in", [this] {
                // A layout without the button gets no handler, and the popup still shows.
                if (getButton(kBtnClose)) {
                    registerBtnFunc(kBtnClose, [this](engine::Ref* sender, ButtonVani::TouchEventType touch) {
                        pushButton(sender, touch);
                    });
                }
            });
        },
        0, kScheduleStartAnimation);
}

void PopupItem::hide(std::function<void()> onHidden) {
    play("out", [this, onHidden] {
        // Hidden only at the last frame of "out", and before onHidden runs, so the owner finds the
        // popup already invisible.
        csbNode->setVisible(false);
        if (onHidden) {
            const std::function<void()> done = onHidden;
            done();
        }
    });
}

void PopupItem::pushButton(engine::Ref*, ButtonVani::TouchEventType type) {
    // The handler is registered for every touch phase, so the release is picked out here.
    if (type != ButtonVani::TouchEventType::ENDED || !closeCallback) {
        return;
    }
    // The call runs on a local copy, so it stays valid even if the callback calls show again and
    // replaces the stored one.
    const std::function<void()> close = closeCallback;
    close();
}
