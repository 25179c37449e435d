/*
 * Loads a layout as a child node and drives its timeline. The play, speed and frame methods share
 * one timeline action, which getActionTimeline() finds on the layout by actionTag or creates and
 * starts. playAnimation() only queues the work for a later pass, while playAnimationWithNoDelay()
 * does it at once.
 */
#include "Framework/BaseCsb.h"

#include "engine/LayoutLoader.h"
#include "engine/TaskQueue.h"
#include "engine/TimelineAction.h"

bool BaseCsb::init() {
    if (!Node::init()) {
        return false;
    }
    // csbFile is read here, so it has to be set before init() runs.
    csb = engine::LayoutLoader::createNode(csbFile);
    actionTag = 1000;
    if (!csb) {
        return false;
    }
    addChild(csb);
    return true;
}

void BaseCsb::playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) {
    // A node released before the next pass would be touched after it was freed.
    retain();
    // name and onEnd are captured by copy, since the caller's own may be gone when the task runs.
    engine::TaskQueue::getInstance()->post([this, name, loop, onEnd] {
        playAnimationWithNoDelay(name, loop, onEnd);
        release();
    });
}

engine::TimelineAction* BaseCsb::getActionTimeline() {
    if (!csb) {
        return nullptr;
    }
    // Looking the action up each time, with no pointer kept, means a timeline that stopAnimation()
    // removed is not used again.
    if (auto* running = dynamic_cast<engine::TimelineAction*>(csb->getActionByTag(actionTag))) {
        return running;
    }
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile);
    if (!timeline) {
        return nullptr;
    }
    timeline->setTag(actionTag);
    csb->runAction(timeline);
    return timeline;
}

void BaseCsb::playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onEnd) {
    setVisible(true);
    engine::TimelineAction* timeline = getActionTimeline();
    if (!timeline) {
        return;
    }
    timeline->play(name, loop);
    timeline->setLastFrameCallFunc(std::move(onEnd));
}

void BaseCsb::stopAnimation() {
    if (csb) {
        csb->stopActionByTag(actionTag);
    }
}

// Looks up the action directly, because getActionTimeline() would create and start a timeline just
// to answer.
bool BaseCsb::isPlayingAnimation() {
    if (!csb) {
        return false;
    }
    auto* timeline = dynamic_cast<engine::TimelineAction*>(csb->getActionByTag(actionTag));
    return timeline && timeline->isPlaying();
}

// The speed lives in the timeline alone, so it has to be set again after stopAnimation().
void BaseCsb::setActionTimeSpeed(float speed) {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->setTimeSpeed(speed);
    }
}

float BaseCsb::getActionTimeSpeed() {
    engine::TimelineAction* timeline = getActionTimeline();
    return timeline ? timeline->getTimeSpeed() : 1.0f;
}

void BaseCsb::gotoFrameAndPause(int frame) {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->gotoFrameAndPause(frame);
    }
}
