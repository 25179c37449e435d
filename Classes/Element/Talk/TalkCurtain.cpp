/*
 * Picks a curtain layout by type and plays it once in two steps: "in" to cover the screen, the
 * caller's change, then "out". The layout is loaded hidden at creation, and show chains the steps
 * through last-frame callbacks, starting them on a later scheduler pass. When the layout or one of
 * the two animations is absent, both callables run directly from show.
 */
#include "Element/Talk/TalkCurtain.h"

#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {
// The delayed start in show finds its timeline by this tag, or finds none once hide has stopped
// it.
constexpr int kTimelineTag = 1000;
} // namespace

const char* TalkCurtain::csbFileFor(int type) {
    switch (type) {
    case kTypeStory:
        return "csb/lirra/UI/res/curtain_story.csb";
    case kTypeHart:
        return "csb/lirra/UI/res/curtain_hart.csb";
    case kTypeChat:
        return "csb/lirra/UI/res/curtain_chat.csb";
    case kTypeBlack:
        return "csb/lirra/UI/res/curtain_black.csb";
    default:
        return "csb/lirra/UI/res/curtain_next.csb";
    }
}

TalkCurtain* TalkCurtain::create(int type) {
    TalkCurtain* curtain = new (std::nothrow) TalkCurtain(type);
    if (curtain) {
        curtain->autorelease();
    }
    return curtain;
}

TalkCurtain::TalkCurtain(int curtainType) : type(curtainType) {
    Node::init();
    csbName = csbFileFor(curtainType);
    layout = engine::LayoutLoader::createNode(csbName);
    if (!layout) {
        ENGINE_LOG_FAILURE();
        return;
    }
    setContentSize(layout->getContentSize());
    layout->setVisible(false);
    addChild(layout);
}

void TalkCurtain::show(std::function<void()> onCovered, std::function<void()> onDone) {
    coveredCallback = std::move(onCovered);
    doneCallback = std::move(onDone);
    engine::TimelineAction* timeline = nullptr;
    if (layout) {
        layout->stopAllActions();
        timeline = engine::LayoutLoader::createTimeline(csbName);
    }
    if (!timeline || !timeline->isAnimationInfoExists("in") || !timeline->isAnimationInfoExists("out")) {
        // Nothing to cover the screen with: the change still happens, at once.
        ENGINE_LOG_FAILURE();
        // Copied to locals first, so onDone can still be called if onCovered removes the curtain.
        const std::function<void()> covered = coveredCallback;
        const std::function<void()> done = doneCallback;
        if (covered) {
            covered();
        }
        if (done) {
            done();
        }
        return;
    }
    timeline->setTag(kTimelineTag);
    layout->runAction(timeline);
    // Held at the start of "in" before the layout is shown, so the wait for the delayed start
    // displays that pose.
    timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    layout->setVisible(true);
    scheduleOnce(
        [this](float) {
            auto* running = dynamic_cast<engine::TimelineAction*>(layout->getActionByTag(kTimelineTag));
            if (!running) {
                return;
            }
            running->play("in", false);
            // onCovered must leave the curtain alive, because "out" is played on this same
            // timeline right after it.
            running->setLastFrameCallFunc([this, running] {
                if (coveredCallback) {
                    const std::function<void()> covered = coveredCallback;
                    covered();
                }
                running->play("out", false);
                running->setLastFrameCallFunc([this] {
                    if (doneCallback) {
                        // The callable may remove the curtain.
                        const std::function<void()> done = doneCallback;
                        done();
                    }
                });
            });
        },
        0, kScheduleDelayAnimation);
}

// Stopping the actions also ends a pending or running show: callables that have not run by then
// are not called.
void TalkCurtain::hide() {
    if (layout) {
        layout->stopAllActions();
        layout->setVisible(false);
    }
}
