/*
 * Plays the ending overlay in stages on one timeline, each started by the last-frame callback of
 * the stage before. It holds at the start of "in", plays up to kOpeningEndFrame, starts the
 * particles and plays on to kShowEndFrame, then rests on the last frame and adds the touch layer.
 * A touch on that layer plays "out", and its end runs the callback given to show.
 */
#include "Element/Talk/StoryED.h"

#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

namespace {

constexpr int kTimelineTag = 1000;

engine::TimelineAction* timelineOf(engine::Node* node) {
    return node ? dynamic_cast<engine::TimelineAction*>(node->getActionByTag(kTimelineTag)) : nullptr;
}

} // namespace

StoryED::~StoryED() = default;

bool StoryED::init() {
    if (!Node::init()) {
        return false;
    }
    layout = engine::LayoutLoader::createNode(kFile);
    if (!layout) {
        ENGINE_LOG_FAILURE();
        // Still counts as success: the node exists but is empty, and show then stores its callback
        // and does nothing more.
        return true;
    }
    setContentSize(layout->getContentSize());
    layout->setVisible(false);
    addChild(layout);
    particle = layout->getChildByPath<engine::ParticleSystem>("//Particle_0");
    if (particle) {
        // Kept still until the first stage of the opening has ended, where resetSystem starts it.
        particle->stopSystem();
    }
    return true;
}

void StoryED::show(bool loveEnd, std::function<void()> onClosed) {
    closedCallback = std::move(onClosed);
    if (!layout) {
        return;
    }
    if (!loveEnd) {
        // The layout's own pictures serve the love ending, so only the friend ending swaps
        // textures, on both sprites.
        for (const char* name : {"//loveend_1", "//loveend_2"}) {
            if (auto* sprite = layout->getChildByPath<engine::Sprite>(name)) {
                sprite->setTexture(kFriendEndPicture);
            }
        }
    }
    // Removes the timeline of an earlier show, so that the tag leads to the new one only.
    layout->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
    if (!timeline) {
        return;
    }
    timeline->setTag(kTimelineTag);
    layout->runAction(timeline);
    // Parked on the first frame before the layout becomes visible, so no other frame shows while
    // the start is pending.
    timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    layout->setVisible(true);
    scheduleOnce(
        [this](float) {
            engine::TimelineAction* running = timelineOf(layout);
            if (!running) {
                return;
            }
            running->gotoFrameAndPlay(0, kOpeningEndFrame, false);
            running->setLastFrameCallFunc([this, running] {
                if (particle) {
                    particle->resetSystem();
                }
                running->gotoFrameAndPlay(kOpeningEndFrame, kShowEndFrame, false);
                running->setLastFrameCallFunc([this, running] {
                    running->gotoFrameAndPause(running->getEndFrame());
                    // The layer stays on the layout once made, so a repeated show does not stack a
                    // second one.
                    if (touchLayer) {
                        return;
                    }
                    // Only now may a tap close the overlay.
                    touchLayer = engine::Layout::create();
                    touchLayer->setName("touch_layer");
                    touchLayer->setContentSize(layout->getContentSize());
                    touchLayer->setAnchorPoint(engine::Vec2(0, 0));
                    touchLayer->setPosition(0, 0);
                    touchLayer->setTouchEnabled(true);
                    touchLayer->setSwallowTouches(true);
                    touchLayer->addTouchEventListener(
                        [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                            onTouch(sender, type);
                        });
                    layout->addChild(touchLayer);
                });
            });
        },
        0, kScheduleDelayAnimation);
}

void StoryED::onTouch(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::BEGAN) {
        return;
    }
    engine::TimelineAction* timeline = timelineOf(layout);
    // play returns false when "out" can't be played; the overlay then stays and the callback is
    // not run.
    if (!timeline || !timeline->play("out", false)) {
        return;
    }
    timeline->setLastFrameCallFunc([this] {
        if (closedCallback) {
            // Called through a copy, since the callback may call show again and replace the
            // member.
            const std::function<void()> closed = closedCallback;
            closed();
        }
    });
}
