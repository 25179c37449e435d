/*
 * Loads a layout file into a child node and drives its timeline animations. Nearly all the
 * playback methods go through getActionTimeline(), which finds the timeline on csbNode by
 * actionTag or creates it, so csbFile has to be set before init() and still fit the node later.
 * Separately, frame events count scheduler ticks in frameEvents and call back once enough
 * sixtieths of a second have been counted.
 */
#include "Framework/DaskBaseCsb.h"

#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

#include <cmath>
#include <cstdio>

DaskBaseCsb::~DaskBaseCsb() = default;

bool DaskBaseCsb::init() {
    if (!Node::init()) {
        return false;
    }
    addCsbNode();
    return csbNode != nullptr;
}

void DaskBaseCsb::addCsbNode() {
    csbNode = engine::LayoutLoader::createNode(csbFile);
    actionTag = 1000;
    if (csbNode) {
        addChild(csbNode);
    }
}

// Only re-points csbNode: the new node isn't added as a child and the old one isn't removed. Nodes
// passed earlier stay in retainedNodes too.
void DaskBaseCsb::setCsb(engine::Node* node) {
    csbNode = node;
    if (node) {
        retainedNodes.pushBack(node);
    }
}

engine::Size DaskBaseCsb::getSize() {
    return csbNode ? csbNode->getContentSize() : engine::Size();
}

engine::TimelineAction* DaskBaseCsb::getActionTimeline() {
    if (!csbNode) {
        return nullptr;
    }
    // A timeline that was stopped is no longer found under the tag, so the next call makes a fresh
    // one, without the speed or frame set on the old one.
    if (auto* running = dynamic_cast<engine::TimelineAction*>(csbNode->getActionByTag(actionTag))) {
        return running;
    }
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFile);
    if (!timeline) {
        return nullptr;
    }
    timeline->setTag(actionTag);
    csbNode->runAction(timeline);
    return timeline;
}

void DaskBaseCsb::playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onEnd) {
    // The node becomes visible even if no timeline can be made; in that case onEnd is never
    // called.
    setVisible(true);
    engine::TimelineAction* timeline = getActionTimeline();
    if (!timeline) {
        return;
    }
    timeline->play(name, loop);
    // Set on each play, so an empty onEnd also replaces the callable of the previous animation.
    timeline->setLastFrameCallFunc(std::move(onEnd));
}

// The virtual entry point: a subclass can change how playback starts and still reach
// playAnimationWithNoDelay() directly.
void DaskBaseCsb::playAnimation(const std::string& name, bool loop, std::function<void()> onEnd) {
    playAnimationWithNoDelay(name, loop, std::move(onEnd));
}

void DaskBaseCsb::gotoFrameAndPlay(int startFrame, int endFrame, bool loop, std::function<void()> onEnd) {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->gotoFrameAndPlay(startFrame, endFrame, loop);
        timeline->setLastFrameCallFunc(std::move(onEnd));
    }
}

void DaskBaseCsb::gotoFrameAndPause(int frame) {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->gotoFrameAndPause(frame);
    }
}

void DaskBaseCsb::gotoStartFrameAndPause(const std::string& name) {
    engine::TimelineAction* timeline = getActionTimeline();
    // An unknown name leaves the current frame and playback as they are.
    if (timeline && timeline->isAnimationInfoExists(name)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(name).start);
    }
}

void DaskBaseCsb::gotoEndFrameAndPause(const std::string& name) {
    engine::TimelineAction* timeline = getActionTimeline();
    if (timeline && timeline->isAnimationInfoExists(name)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(name).end);
    }
}

void DaskBaseCsb::pauseAction() {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->pause();
    }
}

void DaskBaseCsb::resumeAction() {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->resume();
    }
}

void DaskBaseCsb::stopAnimation() {
    if (csbNode) {
        csbNode->stopActionByTag(actionTag);
    }
}

bool DaskBaseCsb::isPlayingAnimation() {
    if (!csbNode) {
        return false;
    }
    // Looks the action up directly, because getActionTimeline() would create a timeline just to
    // answer the question.
    auto* timeline = dynamic_cast<engine::TimelineAction*>(csbNode->getActionByTag(actionTag));
    return timeline && timeline->isPlaying();
}

void DaskBaseCsb::setActionTimeSpeed(float speed) {
    if (engine::TimelineAction* timeline = getActionTimeline()) {
        timeline->setTimeSpeed(speed);
    }
}

float DaskBaseCsb::getActionTimeSpeed() {
    engine::TimelineAction* timeline = getActionTimeline();
    return timeline ? timeline->getTimeSpeed() : 1.0f;
}

void DaskBaseCsb::fireAfterFrameCount(int frames, std::function<void()> callback) {
    // Sixtieths of a second per tick: an interval of 1/60 gives 1, 1/30 gives 2. With 2, a request
    // for 10 frames is met on the fifth tick.
    const int step =
        static_cast<int>(std::lround(engine::Director::getInstance()->getAnimationInterval() * 60));
    // The running number keeps the keys apart, so several events can wait on one node at the same
    // time.
    ++frameEventCount;
    char name[256];
    std::snprintf(name, sizeof(name), "SpecificFramEvent%02dOn%s", frameEventCount, csbFile.c_str());
    const std::string key = name;
    frameEvents[key] = 0;
    schedule(
        [this, key, step, frames, callback](float) {
            auto it = frameEvents.find(key);
            if (it == frameEvents.end()) {
                return;
            }
            it->second += step;
            if (it->second >= frames) {
                // Done with this node before the callback, which may remove it.
                const std::function<void()> done = callback;
                frameEvents.erase(it);
                unschedule(key);
                // Runs the local copy, since unschedule() may have destroyed the lambda that holds
                // callback. Nothing of this node is touched afterwards.
                done();
            }
        },
        0, key);
}

void DaskBaseCsb::clearAllSpecificFrameEvents() {
    for (const auto& entry : frameEvents) {
        unschedule(entry.first);
    }
    // frameEventCount isn't reset, so later events don't reuse the keys of cleared ones.
    frameEvents.clear();
}
