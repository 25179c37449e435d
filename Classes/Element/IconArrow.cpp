/*
 * Loads the arrow layout hidden and, on show, loops the timeline that belongs to the mode; hide
 * stops it again.
 */
#include "Element/IconArrow.h"

#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

namespace {
constexpr const char* kFile = "csb/lirra/UI/res/icon_arrow.csb";
}

bool IconArrow::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    csbNode->setVisible(false);
    addChild(csbNode);
    return true;
}

void IconArrow::show(Mode mode) {
    // Without this the timeline of an earlier show would keep running beside the new one on the
    // same node.
    csbNode->stopAllActions();
    const char* animation = nullptr;
    switch (mode) {
    case kModeLoop:
        animation = "arrow_loop";
        break;
    case kModeLoopRotated:
        csbNode->setRotation(90);
        animation = "arrow_loop";
        break;
    case kModeSwipe:
        animation = "arrow_swipe";
        break;
    case kModeTap:
        animation = "arrow_tap";
        break;
    }
    // A mode outside the four cases, or a timeline that fails to load, still shows the arrow, just
    // without motion.
    if (animation) {
        if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile)) {
            csbNode->runAction(timeline);
            timeline->play(animation, true);
        }
    }
    csbNode->setVisible(true);
}

void IconArrow::hide() {
    csbNode->setVisible(false);
    csbNode->stopAllActions();
}
