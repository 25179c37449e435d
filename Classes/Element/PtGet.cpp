/*
 * Loads a hidden effect with a number label and plays it on demand. show() poses the first frame,
 * makes the effect visible and starts playback from a scheduled callback.
 */
#include "Element/PtGet.h"

#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

#include <string>

bool PtGet::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode("csb/lirra/UI/res/ptget.csb");
    if (!csbNode) {
        return false;
    }
    csbNode->setVisible(false);
    addChild(csbNode);
    // The label is required: without it init() fails, so show() can use it unchecked.
    textNumbr = csbNode->getChildByPath<engine::Label>("//number");
    return textNumbr != nullptr;
}

// Writes the amount with a plus sign, so 120 becomes "+120".
void PtGet::show(int64_t points, std::function<void()> done) {
    textNumbr->setString("+" + std::to_string(points));
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline("csb/lirra/UI/res/ptget.csb");
    if (!timeline) {
        return;
    }
    // Ends an earlier run, so repeated calls restart the effect instead of overlapping.
    csbNode->stopAllActions();
    timeline->setTag(kTimelineTag);
    csbNode->runAction(timeline);
    // Posed before being made visible, so no frame from an earlier run is seen.
    timeline->gotoFrameAndPause(timeline->getAnimationInfo("ptget").start);
    csbNode->setVisible(true);
    // Found again by tag: the actions may have been stopped before the next frame.
    scheduleOnce(
        [this, done](float) {
            if (auto* running =
                    dynamic_cast<engine::TimelineAction*>(csbNode->getActionByTag(kTimelineTag))) {
                running->play("ptget", false);
                running->setLastFrameCallFunc(done);
            }
        },
        0, kScheduleDelayAnimation);
}
