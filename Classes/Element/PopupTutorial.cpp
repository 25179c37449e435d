/*
 * Runs a paged message popup from entrance to close. show() holds the popup at a start frame,
 * plays "in" from a scheduled callback, and half a second after that ends starts the text and
 * begins to accept taps. Each tap then shows the next page, or on the last page calls hide() with
 * the stored callback. The steps find the current timeline through a shared tag instead of keeping
 * a pointer to it.
 */
#include "Element/PopupTutorial.h"

#include "Framework/SoundManager.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/TimelineAction.h"

#include <climits>

namespace {
constexpr int kTimelineTag = 1000;

// Null when no action carries the tag or the tagged action is not a timeline.
engine::TimelineAction* timelineOf(engine::Node* node) {
    return dynamic_cast<engine::TimelineAction*>(node->getActionByTag(kTimelineTag));
}

} // namespace

bool PopupTutorial::init() {
    if (!Node::init()) {
        return false;
    }
    popupNode = engine::LayoutLoader::createNode(kFile);
    if (!popupNode) {
        return false;
    }
    setContentSize(popupNode->getContentSize());
    // Stays hidden until show() has posed the first frame.
    popupNode->setVisible(false);
    addChild(popupNode);
    initUI(popupNode, 6);
    touchArea = createTouchAreaOverMask(popupNode);
    if (!touchArea) {
        return false;
    }
    // The highest possible order keeps the touch area above the popup's other children, so it gets
    // the taps.
    addChild(touchArea, INT_MAX);
    return true;
}

// The base class is named explicitly because the overloads here hide its five-argument version.
// Only the text varies; the other arguments are fixed.
void PopupTutorial::setText(const std::string& text) {
    TalkWindowCommon::setText(text, 99, "", 0, "");
}

void PopupTutorial::setText(WordData::kWord word) {
    setText(WordData::getInstance()->getWord(word));
}

void PopupTutorial::show(std::function<void()> shown, std::function<void()> closed) {
    // Kept in a member because it is needed at the last tap, long after this call has returned.
    closedCB = std::move(closed);
    if (engine::TimelineAction* timeline = restartTimeline(popupNode, kFile, kTimelineTag)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("popup_in").start);
    }
    popupNode->setVisible(true);
    scheduleOnce(
        [this, shown](float) {
            // Looked up again by tag, since the timeline may have been stopped or replaced before
            // this callback runs.
            engine::TimelineAction* timeline = timelineOf(popupNode);
            if (!timeline) {
                return;
            }
            timeline->play("in", false);
            timeline->setLastFrameCallFunc([this, shown] {
                // The listener is added together with the first text, so taps during the entrance
                // don't turn pages. The shown callback below runs at the end of "in", half a
                // second before this.
                scheduleOnce(
                    [this](float) {
                        playTextNext(true);
                        touchArea->addTouchEventListener(
                            [this](engine::Ref*, engine::Widget::TouchEventType type) {
                                if (type == engine::Widget::TouchEventType::BEGAN) {
                                    onTouch();
                                }
                            });
                    },
                    0.5f, kScheduleShow);
                if (shown) {
                    shown();
                }
            });
        },
        0, kScheduleStartAnimation);
}

void PopupTutorial::onTouch() {
    SoundManager::getInstance()->playSE("se_btn_re", 1.0f);
    if (hasNextWords()) {
        displayNext();
        return;
    }
    // Stops further taps from starting a second close while "out" is playing.
    touchArea->setTouchEnabled(false);
    playTextNext(false);
    hide(closedCB);
}

void PopupTutorial::hide(std::function<void()> then) {
    engine::TimelineAction* timeline = restartTimeline(popupNode, kFile, kTimelineTag);
    if (!timeline) {
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc([this, then] {
        popupNode->setVisible(false);
        if (then) {
            // Runs a local copy: the callback may remove the popup, and with it the lambda that
            // holds the original.
            const std::function<void()> done = then;
            done();
        }
    });
}
