/*
 * Shows a story's route number and cleared state on one layout. init finds the text node, then the
 * two setters change number and pose independently. The cleared state is a still frame, not a
 * running animation.
 */
#include "Element/IconStory.h"

#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <string>

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/icon_story.csb";
}

// A null from the plain create, which means init failed, is passed on.
IconStory* IconStory::create(StageGroup group, StageClearedType cleared) {
    IconStory* icon = create();
    if (icon) {
        icon->setStoryStage(group);
        icon->setClearedType(cleared);
    }
    return icon;
}

bool IconStory::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    if (engine::Node* icon = csbNode->getChildByName("icon_story")) {
        setContentSize(icon->getContentSize());
    }
    iconText = csbNode->getChildByPath<engine::Text>("//Text");
    return iconText != nullptr;
}

void IconStory::setStoryStage(StageGroup group) {
    // An unknown group leaves the number and its position as they were.
    if (group < kStageGroup1 || group > kStageGroup3) {
        return;
    }
    // The enum's own value is the number drawn, so renumbering StageGroup would change the icon.
    iconText->setString(std::to_string(static_cast<int>(group)));
    // The "1" is narrow and sits off centre.
    iconText->setPositionX(group == kStageGroup1 ? -2 : 0);
}

void IconStory::setClearedType(StageClearedType cleared) {
    csbNode->stopAllActions();
    const char* animation = nullptr;
    switch (cleared) {
    case kStageClearedTypeNone:
        animation = "not_clear";
        break;
    case kStageClearedTypeFriend:
        animation = "clear_02";
        break;
    case kStageClearedTypeLove:
        animation = "clear_01";
        break;
    // The old timeline is already stopped here, so the icon keeps its last pose.
    default:
        return;
    }
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(timeline);
        // Each state's pose is the first frame of its named animation, held there by the pause.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(animation).start);
    }
}
