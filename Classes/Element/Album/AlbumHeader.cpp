/*
 * Builds the header from its layout file and reports taps on its three buttons through one
 * callback, passing the button's tag as a Btn value. The two play methods record the new state
 * first and then hand an animation name to playCommonAnimation, which locks the buttons, runs the
 * timeline and unlocks them at its end. Which buttons come back depends on state, so it has to be
 * set before the animation finishes. Loading the layout is the step that can make creation fail;
 * an absent group is skipped.
 */
#include "Element/Album/AlbumHeader.h"

#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/diary_header.csb";

struct HeaderButton {
    const char* name;
    const char* group;
    AlbumHeader::Btn btn;
};
const HeaderButton kButtons[] = {
    {"btn_wall", "group_01", AlbumHeader::kBtnWall},
    {"btn_close", "group_01", AlbumHeader::kBtnClose},
    {"btn_back", "group_02", AlbumHeader::kBtnBack},
};

// A fresh timeline of the header run on node and held at the animation's start or end frame.
engine::TimelineAction* runPaused(engine::Node* node, const std::string& name, bool atEnd) {
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
    if (!timeline) {
        return nullptr;
    }
    // The timeline is attached to the node before it is moved to a frame, so the pose applies to
    // that node's children.
    node->runAction(timeline);
    const auto info = timeline->getAnimationInfo(name);
    timeline->gotoFrameAndPause(atEnd ? info.end : info.start);
    return timeline;
}
} // namespace

AlbumHeader* AlbumHeader::create() {
    auto* header = new (std::nothrow) AlbumHeader();
    if (!header) {
        return nullptr;
    }
    if (!header->build()) {
        delete header;
        return nullptr;
    }
    header->autorelease();
    return header;
}

bool AlbumHeader::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());

    initBtn();
    for (const HeaderButton& b : kButtons) {
        engine::Node* group = csbNode->getChildByName(b.group);
        if (!group) {
            continue;
        }
        addBtnDefaultInfo(b.name, group, std::string("//") + b.name, true);
        registerBtnFuncEnded(b.name, [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            pushButton(sender, type);
        });
        // The tag is what pushButton casts back to Btn, so one handler serves all three buttons.
        if (engine::Button* button = getButton(b.name)) {
            button->setTag(b.btn);
        }
    }
    // With state still 0 this enables wall and close and disables back.
    setAllButtonEnabled(true);
    runPaused(csbNode, "diary_story", false);
    return true;
}

void AlbumHeader::pushButton(engine::Ref* sender, engine::Widget::TouchEventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!buttonsEnabled || !callback || !button) {
        return;
    }
    callback(static_cast<Btn>(button->getTag()));
}

void AlbumHeader::setAllButtonEnabled(bool enabled) {
    buttonsEnabled = enabled;
    for (const HeaderButton& b : kButtons) {
        if (engine::Button* button = getButton(b.name)) {
            const bool onMain = b.btn != kBtnBack;
            // A button is live when its page matches the state: in state 1, back has onMain false
            // and state == 0 is false, so the two agree and it is enabled, while wall and close
            // are not.
            button->setEnabled(enabled && (state == 0) == onMain);
        }
    }
}

void AlbumHeader::playGoToStoryListAnimation() {
    state = 1;
    playCommonAnimation("diary_story");
}

void AlbumHeader::playBackToMainAnimation() {
    state = 0;
    playCommonAnimation("styory_diary");
}

void AlbumHeader::playCommonAnimation(const std::string& name) {
    // No header button reacts while the header moves; afterwards only the new state's buttons do.
    setAllButtonEnabled(false);
    // Drops a timeline that is still running, so that two of them don't drive the same nodes.
    csbNode->stopAllActions();
    runPaused(csbNode, name, false);
    scheduleOnce(
        [this, name](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
            if (!timeline) {
                // Without a timeline no last frame will ever be reported, so the buttons must be
                // released here.
                setAllButtonEnabled(true);
                return;
            }
            csbNode->runAction(timeline);
            timeline->setTimeSpeed(1.0f);
            timeline->play(name, false);
            timeline->setLastFrameCallFunc([this, name] {
                runPaused(csbNode, name, true);
                // Unlocking goes through the scheduler again rather than happening inside the
                // timeline's own callback.
                scheduleOnce([this](float) { setAllButtonEnabled(true); }, 0,
                             "SCHEDULE_ONCE_DELAY_BUTTON_ENABLE");
            });
        },
        0, "SCHEDULE_ONCE_DELAY_ANIMATION");
}
