/*
 * Plays a popup's opening and closing timelines on its layout root and reports the end of each
 * through an optional callable.
 */
#include "Element/Chat/ChatPopupAnimation.h"

#include "engine/LayoutLoader.h"
#include "engine/Node.h"
#include "engine/TimelineAction.h"

void ChatPopupAnimation::playIn(engine::Node* owner, engine::Node* root, const std::string& file,
                                const std::string& scheduleKey, std::function<void()> shown) {
    // Parked on the first frame of "in" before the root becomes visible, so the popup does not
    // appear in another pose while the timer waits.
    if (engine::TimelineAction* hold = engine::LayoutLoader::createTimeline(file)) {
        root->runAction(hold);
        hold->gotoFrameAndPause(hold->getAnimationInfo("in").start);
    }
    root->setVisible(true);
    owner->scheduleOnce(
        [root, file, shown](float) {
            // Removes the parked timeline, leaving the new one alone to drive the root.
            root->stopAllActions();
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
            if (!timeline) {
                return;
            }
            root->runAction(timeline);
            timeline->play("in", false);
            timeline->setLastFrameCallFunc([shown] {
                if (shown) {
                    shown();
                }
            });
        },
        0, scheduleKey);
}

void ChatPopupAnimation::playOut(engine::Node* root, const std::string& file, std::function<void()> hidden) {
    root->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (!timeline) {
        return;
    }
    root->runAction(timeline);
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([root, hidden] {
        // Hidden before the callable runs, so hidden finds the popup already off the screen.
        root->setVisible(false);
        if (hidden) {
            hidden();
        }
    });
}
