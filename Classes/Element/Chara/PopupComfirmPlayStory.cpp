/*
 * Shows a story's title with two buttons and hands the caller one answer. create builds the
 * layout; show stores the callback, lays out the title and attaches the tap handlers once the "in"
 * animation has ended; hide plays "out" and then reports back. Both animations go through play,
 * which replaces whatever timeline runs under the shared tag. A tap uses up the callback, so
 * further taps do nothing until show stores another.
 */
#include "Element/Chara/PopupComfirmPlayStory.h"

#include "Element/IconArrow.h"
#include "Element/IconStory.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
// Tags the popup's timeline on root, so that starting one animation can stop the one before it.
constexpr int kTimelineTag = 1000;
// Space between the route icon and the title when show lines them up.
constexpr float kIconTitleGap = 5;
} // namespace

PopupComfirmPlayStory* PopupComfirmPlayStory::create(Type type, const AlbumStoryDTO& story) {
    PopupComfirmPlayStory* popup = new (std::nothrow) PopupComfirmPlayStory(type, story);
    if (!popup || !popup->init()) {
        // popup may be null here; deleting a null pointer does nothing.
        delete popup;
        return nullptr;
    }
    popup->initUI();
    popup->autorelease();
    return popup;
}

// Used for the nodes and for each timeline, so an animation comes from the same layout as the
// nodes it moves.
const char* PopupComfirmPlayStory::csbFile() const {
    return type == kTypeCharaSelect ? "csb/lirra/UI/res/popup_chara_choice_02.csb"
                                    : "csb/lirra/UI/res/popup_diary_story.csb";
}

// A layout without popup/group keeps its background but gets no title, icon or buttons; show
// checks the title and icon before using them.
void PopupComfirmPlayStory::initUI() {
    root = engine::LayoutLoader::createNode(csbFile());
    if (!root) {
        ENGINE_LOG_FAILURE();
        return;
    }
    addChild(root);
    setContentSize(root->getContentSize());
    if (auto* mask = root->getChildByName<engine::Widget>("mask")) {
        mask->setTouchEnabled(true);
    }
    engine::Node* group = root->getChildByPath("popup/group");
    if (!group) {
        return;
    }
    storyTitle = group->getChildByName<engine::Text>("name");
    // The icon copies the placeholder's anchor, position and z-order before the placeholder is
    // removed. If no icon can be made, the placeholder goes all the same.
    if (engine::Node* placeholder = group->getChildByName("icon_story")) {
        iconStory = IconStory::create(story.stageGroup, story.clearedType);
        if (iconStory) {
            iconStory->setAnchorPoint(placeholder->getAnchorPoint());
            iconStory->setPosition(placeholder->getPosition());
            group->addChild(iconStory, placeholder->getLocalZOrder());
        }
        placeholder->removeFromParent();
    }
    initBtn();
    addBtnDefaultInfo(kBtnOK, group, "//btn_02", true);
    addBtnDefaultInfo(kBtnClose, group, "//btn_01", true);
}

// Starts a named animation from a fresh timeline, stopping the earlier one so that two never drive
// the same nodes. done runs at the last frame; without a root or a timeline it doesn't run.
void PopupComfirmPlayStory::play(const char* name, std::function<void()> done) {
    if (!root) {
        return;
    }
    root->stopActionByTag(kTimelineTag);
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile());
    if (!timeline) {
        return;
    }
    timeline->setTag(kTimelineTag);
    root->runAction(timeline);
    timeline->play(name, false);
    timeline->setLastFrameCallFunc(std::move(done));
}

void PopupComfirmPlayStory::show(Callback answerTo) {
    callback = std::move(answerTo);
    if (!root) {
        return;
    }
    const float width = getContentSize().width;
    if (storyTitle) {
        // A width of 0 lets the text take its natural width, which the centring below measures.
        // The title therefore has to be set before its size is read.
        storyTitle->setTextAreaSize(engine::Size(0, storyTitle->getTextAreaSize().height));
        storyTitle->setString(story.title);
        // Only stories of type "N" carry the route icon, and those of charaId 7 go without it.
        const bool withIcon = story.storyType == "N" && story.charaId != 7 && iconStory;
        if (withIcon) {
            iconStory->setStoryStage(story.stageGroup);
            iconStory->setClearedType(story.clearedType);
            iconStory->setVisible(true);
            iconStory->setAnchorPoint(engine::Vec2(0, 0));
            storyTitle->setAnchorPoint(engine::Vec2(0, 0.5f));
            const float w = iconStory->getContentSize().width;
            const float t = storyTitle->getContentSize().width;
            // s is the margin that centres icon, gap and title as one block. With a width of 600,
            // an icon of 40 and a title of 200, s = (600 - 245) / 2 = 177.5; the title starts at
            // 177.5 + 40 + 5 = 222.5 and ends at 422.5, leaving 177.5 on the right.
            const float s = (width - (w + t + kIconTitleGap)) / 2;
            iconStory->setPositionX(s + w / 2);
            storyTitle->setPositionX(s + w + kIconTitleGap);
        } else {
            if (iconStory) {
                iconStory->setVisible(false);
            }
            // Alone, the title is centred on its own middle: x = 300 in a width of 600.
            storyTitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            storyTitle->setPositionX(width / 2);
        }
    }
    root->stopActionByTag(kTimelineTag);
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile())) {
        timeline->setTag(kTimelineTag);
        root->runAction(timeline);
        timeline->play("in", false);
        // Keeps the opening pose on screen until the scheduled call below starts the animation for
        // real.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    root->setVisible(true);
    scheduleOnce(
        [this](float) {
            // The handlers are attached at the last frame of "in", so a tap during the opening
            // gives no answer.
            play("in", [this] {
                registerBtnFuncEnded(kBtnOK, [this](engine::Ref* sender, ButtonVani::TouchEventType touch) {
                    pushOK(sender, touch);
                });
                registerBtnFuncEnded(kBtnClose,
                                     [this](engine::Ref* sender, ButtonVani::TouchEventType touch) {
                                         pushClose(sender, touch);
                                     });
            });
        },
        0, kScheduleStartAnimation);
}

void PopupComfirmPlayStory::answer(Btn btn) {
    if (!callback) {
        return;
    }
    // Dropped before it runs: the caller may remove the popup.
    const Callback once = std::move(callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly; the check
    // above then turns away a second tap.
    callback = nullptr;
    once(btn);
}

void PopupComfirmPlayStory::pushOK(engine::Ref*, ButtonVani::TouchEventType) {
    answer(kBtnOK);
}

void PopupComfirmPlayStory::pushClose(engine::Ref*, ButtonVani::TouchEventType) {
    answer(kBtnClose);
}

// root needs no check inside the closure, because play returns before using it when root is null.
void PopupComfirmPlayStory::hide(std::function<void()> done) {
    play("out", [this, done] {
        root->setVisible(false);
        initBtn();
        if (done) {
            // Running done may destroy the popup and this closure, so a copy on the stack is
            // called instead.
            const std::function<void()> finished = done;
            finished();
        }
    });
}

// The arrow is made once and reused by later calls; one given through setIconArrow is kept as
// well. It sits at the middle of the OK button's top edge, (100, 80) for a button of 200 by 80.
void PopupComfirmPlayStory::showIconArrow() {
    engine::Button* ok = getButton(kBtnOK);
    if (ok && !iconArrow) {
        iconArrow = IconArrow::create();
        if (iconArrow) {
            const engine::Size size = ok->getContentSize();
            iconArrow->setPosition(engine::Vec2(size.width * 0.5f, size.height));
            ok->addChild(iconArrow);
        }
    }
    if (iconArrow) {
        iconArrow->show(IconArrow::kModeLoop);
    }
}

void PopupComfirmPlayStory::hideIconArrow() {
    if (iconArrow) {
        iconArrow->hide();
    }
}
