#include "Element/Home/PopupRequestPushOn.h"

#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

namespace {

// A new timeline in place of whatever ran on the root, so only the latest play calls back.
engine::TimelineAction* runTimeline(engine::Node* root) {
    root->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(PopupRequestPushOn::kFile);
    if (timeline) {
        timeline->setTag(PopupRequestPushOn::kTimelineTag);
        root->runAction(timeline);
    }
    return timeline;
}

} // namespace

bool PopupRequestPushOn::init() {
    if (!Node::init()) {
        return false;
    }
    root = engine::LayoutLoader::createNode(kFile);
    if (!root) {
        return false;
    }
    addChild(root);
    setContentSize(root->getContentSize());
    return true;
}

void PopupRequestPushOn::show() {
    // Held at the first frame of "in" until the next frame, when it plays.
    if (engine::TimelineAction* timeline = runTimeline(root)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    root->setVisible(true);
    scheduleOnce(
        [this](float) {
            if (engine::TimelineAction* timeline = runTimeline(root)) {
                timeline->play("in", false);
            }
        },
        0, kScheduleStartAnimation);
}

void PopupRequestPushOn::hide(std::function<void()> done) {
    engine::TimelineAction* timeline = runTimeline(root);
    if (!timeline) {
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([this, done] {
        root->setVisible(false);
        if (done) {
            const std::function<void()> callback = done;
            callback();
        }
    });
}
