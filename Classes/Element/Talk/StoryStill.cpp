/*
 * Cross-fades stills with two sprites: image1 holds the old picture while image2 brings in the new
 * one. show decides whether a fade is needed, and a chain of zero-delay callbacks then prepares
 * image2, plays the timeline and puts the new still on both sprites. It ends with image2
 * transparent, ready for the next fade.
 */
#include "Element/Talk/StoryStill.h"

#include "Scene/BaseNode.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

namespace {
constexpr int kTimelineTag = 1000;
} // namespace

StoryStill::~StoryStill() = default;

bool StoryStill::init() {
    if (!Node::init()) {
        return false;
    }
    baseNode = BaseNode::create();
    if (!baseNode) {
        return false;
    }
    const engine::Rect rect = baseNode->getRect();
    baseNode->setAnchorPoint(engine::Vec2(0, 0));
    baseNode->setPosition(rect.getMinX(), rect.getMinY());
    addChild(baseNode);
    setContentSize(baseNode->getContentSize());

    stillLayout = engine::LayoutLoader::createNode(kFile);
    if (!stillLayout) {
        ENGINE_LOG_FAILURE();
        // The layer still initializes without its layout; show and isVisible check for null.
        return true;
    }
    // Anchored by its top left corner to the top of the rectangle, while the base node sits at the
    // bottom left.
    stillLayout->setAnchorPoint(engine::Vec2(0, 1));
    stillLayout->setPosition(rect.getMinX(), rect.getMaxY());
    stillLayout->setVisible(false);
    baseNode->addChild(stillLayout, 1);
    image1 = stillLayout->getChildByPath<engine::Sprite>("//bg_still");
    image2 = stillLayout->getChildByPath<engine::Sprite>("//bg_still_02");
    return true;
}

bool StoryStill::isVisible() const {
    return stillLayout && stillLayout->isVisible();
}

void StoryStill::setPicture(engine::Sprite* sprite, const std::string& still) {
    if (sprite) {
        sprite->setTexture(kPictureFolder + still);
    }
}

void StoryStill::show(const std::string& currentStill, const std::string& newStill, bool longFade) {
    if (!stillLayout) {
        return;
    }
    stillLayout->setVisible(true);
    // An empty name only makes the layer visible and leaves its pictures alone.
    if (KVUtil::MasterUtil::isEmpty(newStill)) {
        return;
    }
    // With nothing to fade from, both sprites get the picture at once.
    if (KVUtil::MasterUtil::isEmpty(currentStill)) {
        setPicture(image1, newStill);
        setPicture(image2, newStill);
        return;
    }
    if (currentStill == newStill) {
        return;
    }
    setPicture(image1, currentStill);
    // Read when the steps fire, so the last request of a frame is the one that fades.
    fadingTo = newStill;
    longFadePending = longFade;
    scheduleOnce(
        [this](float) {
            // Ends a fade still running, along with its timeline. image2 is made transparent
            // before its texture changes, so the new still can't flash up ahead of the fade.
            stillLayout->stopAllActions();
            if (image2) {
                image2->setOpacity(0);
            }
            setPicture(image2, fadingTo);
            scheduleOnce(
                [this](float) {
                    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
                    if (!timeline) {
                        return;
                    }
                    timeline->setTag(kTimelineTag);
                    stillLayout->runAction(timeline);
                    if (!timeline->play(longFadePending ? "long" : "short", false)) {
                        return;
                    }
                    timeline->setLastFrameCallFunc([this] {
                        // image1 takes the new still first, so hiding image2 in the following step
                        // changes nothing on screen.
                        setPicture(image1, fadingTo);
                        setPicture(image2, fadingTo);
                        scheduleOnce(
                            [this](float) {
                                if (image2) {
                                    image2->setOpacity(0);
                                }
                            },
                            0, "SCHEDULE_ONCE_DELAY_ANIMATION2");
                    });
                },
                0, "SCHEDULE_ONCE_DELAY_ANIMATION1");
        },
        0, "SCHEDULE_ONCE_DELAY_ANIMATION_MAIN");
}
