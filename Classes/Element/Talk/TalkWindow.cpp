/*
 * Runs the message window of a talk: setWords puts up the first page of a row, and taps turn the
 * remaining pages until none is left and the tap goes to tapCallback. A change between the quiz
 * form and the normal one is wrapped in an "out" and an "in" animation. These animations share one
 * tagged timeline on the layout and one pending request, which a delayed start reads. playNoWindow
 * and playTapStart turn the touch layer off, and the end of a window animation turns it on again.
 */
#include "Element/Talk/TalkWindow.h"

#include "Framework/SoundManager.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

namespace {

constexpr int kTimelineTag = 1000;

// The node's timeline of that file: the one it runs, or a new one set running on it.
engine::TimelineAction* timelineOn(engine::Node* node, const char* file) {
    if (!node) {
        return nullptr;
    }
    // The callback of the earlier play is dropped, so an animation cut short by a new request does
    // not report its end.
    if (auto* running = dynamic_cast<engine::TimelineAction*>(node->getActionByTag(kTimelineTag))) {
        running->clearLastFrameCallFunc();
        return running;
    }
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline) {
        timeline->setTag(kTimelineTag);
        node->runAction(timeline);
    }
    return timeline;
}

} // namespace

TalkWindow::~TalkWindow() = default;

bool TalkWindow::init() {
    if (!Node::init()) {
        return false;
    }
    layout = engine::LayoutLoader::createNode(kFile);
    if (!layout) {
        ENGINE_LOG_FAILURE();
        return true;
    }
    setContentSize(layout->getContentSize());
    addChild(layout);
    // Binds the labels text_01 to text_04 and the frame sprite; it has to come before
    // getWindowSprite is asked for the parent of the touch layer.
    initUI(layout, 4);

    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    windowTouch = engine::Layout::create();
    windowTouch->setName("window_touch");
    // The layer is 300 lower than the screen: a visible height of 1136 gives a layer of 836.
    windowTouch->setContentSize(engine::Size(screen.width, screen.height - kTouchLayerCut));
    windowTouch->setTouchEnabled(true);
    windowTouch->setSwallowTouches(false);
    windowTouch->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchWindow(sender, type); });
    engine::Node* frame = getWindowSprite() ? static_cast<engine::Node*>(getWindowSprite()) : layout;
    frame->addChild(windowTouch);

    tapStart = layout->getChildByPath("//tapstart");
    registerBtn();
    return true;
}

void TalkWindow::registerBtn() {
    initBtn();
    if (!layout) {
        return;
    }
    addBtnDefaultInfo(kBtnBack, layout, std::string("//") + kBtnBack, true);
    registerBtnFuncEnded(kBtnBack,
                         [this](engine::Ref* sender, TouchEventType type) { pushPrev(sender, type); });
    addBtnDefaultInfo(kBtnSkip, layout, std::string("//") + kBtnSkip, true);
    registerBtnFuncEnded(kBtnSkip,
                         [this](engine::Ref* sender, TouchEventType type) { pushSkip(sender, type); });
}

void TalkWindow::pushSkip(engine::Ref*, engine::Widget::TouchEventType) {
    if (skipCallback) {
        // The local copy keeps the callable alive while it runs, even if it assigns skipCallback
        // anew or removes the window.
        const std::function<void()> skip = skipCallback;
        skip();
    }
}

void TalkWindow::pushPrev(engine::Ref*, engine::Widget::TouchEventType) {
    if (backCallback) {
        const std::function<void()> back = backCallback;
        back();
    }
}

// Acts on touch down alone, so one tap counts once although the listener also receives its later
// events.
void TalkWindow::onTouchWindow(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::BEGAN) {
        return;
    }
    // Every touch sounds, whether or not the window takes it.
    SoundManager::getInstance()->playSE("se_btn_re", 1.0f);
    // With touchEnable off or no tapCallback, a tap neither turns the page nor moves on to the
    // next line.
    if (!tapCallback || !touchEnable) {
        return;
    }
    if (hasNextWords()) {
        displayNext();
        return;
    }
    const std::function<void()> tapped = tapCallback;
    tapped();
}

// Calls onShown at once when the window keeps its form, or after the closing and opening
// animations when it changes. A row without words just blanks the labels: onShown is not called
// and the window type stays as it was.
void TalkWindow::setWords(const TalkDetailDTO& row, const std::string& name, std::function<void()> onShown) {
    clearWords();
    if (row.word.empty()) {
        return;
    }
    std::string speaker = name;
    // A portrait picture found in the table decides the speaker, over the name passed in.
    if (!row.image_real.empty()) {
        auto it = getPortraitNames().find(row.image_real);
        if (it != getPortraitNames().end()) {
            speaker = it->second;
        }
    }
    // Going from type 1 to a row of gender 5 makes the flags differ and swaps the window; 1 to 2,
    // or 5 to 5, changes the text in place.
    const bool quizNow = getWindowType() == kQuizWindowType;
    const bool quizNext = row.gender == kQuizWindowType;
    if (quizNow == quizNext) {
        showWords(row, speaker);
        if (onShown) {
            onShown();
        }
        return;
    }
    // The quiz window has its own frame: the window goes out and comes back in the other form.
    playOutAnimation([this, row, speaker, onShown] {
        showWords(row, speaker);
        playInAnimation(row.gender == kQuizWindowType, onShown);
    });
}

void TalkWindow::showWords(const TalkDetailDTO& row, const std::string& speaker) {
    setText(row.word, row.gender, speaker, row.talkNameId, row.voicePath);
    // The window now is of this line's type: the next line and the next page read it.
    setWindowType(row.gender);
}

void TalkWindow::playInAnimation(bool quiz, std::function<void()> onDone) {
    playWindowAnimation(quiz ? "quiz_in" : "in", std::move(onDone));
}

void TalkWindow::playOutAnimation(std::function<void()> onDone) {
    playWindowAnimation("out", std::move(onDone));
}

// Plays one named part of the window's timeline, then calls onDone. Without a timeline onDone is
// called at once, so a sequence such as the form change in setWords still goes on.
void TalkWindow::playWindowAnimation(const std::string& animation, std::function<void()> onDone) {
    if (tapStart) {
        tapStart->stopAllActions();
        tapStart->setVisible(false);
    }
    engine::TimelineAction* timeline = timelineOn(layout, kFile);
    if (!timeline) {
        if (onDone) {
            onDone();
        }
        return;
    }
    timeline->gotoFrameAndPause(timeline->getAnimationInfo(animation).start);
    layout->setVisible(true);
    pendingAnimation = animation;
    // A request replaced before its delayed start loses its onDone as well: "out" followed at once
    // by "in" reports the end of "in" only.
    pendingDone = std::move(onDone);
    scheduleOnce(
        [this](float) {
            engine::TimelineAction* running = timelineOn(layout, kFile);
            if (!running) {
                return;
            }
            running->play(pendingAnimation, false);
            running->setLastFrameCallFunc([this] {
                if (windowTouch) {
                    windowTouch->setTouchEnabled(true);
                }
                // Taken out of the member before the call, because the callable may request the
                // next animation: the "out" step of setWords stores a new pendingDone through
                // playInAnimation, and clearing the member afterwards would wipe it.
                const std::function<void()> done = std::move(pendingDone);
                pendingDone = nullptr;
                if (done) {
                    done();
                }
            });
        },
        0, kScheduleDelayAnimation);
}

void TalkWindow::playNoWindow() {
    if (tapStart) {
        tapStart->stopAllActions();
        tapStart->setVisible(false);
    }
    if (layout) {
        layout->setVisible(false);
    }
    if (windowTouch) {
        windowTouch->setTouchEnabled(false);
    }
}

void TalkWindow::playTapStart() {
    if (windowTouch) {
        windowTouch->setTouchEnabled(false);
    }
    // The window animations do not turn the buttons back on; the caller does that with
    // setButtonEnable(true).
    setButtonEnable(false);
    if (layout) {
        // Cancels a start still waiting, which would otherwise play over the hint. With the old
        // timeline stopped too, timelineOn makes a new one to hold at frame 0.
        unschedule(kScheduleDelayAnimation);
        layout->stopAllActions();
        layout->setVisible(true);
        if (engine::TimelineAction* timeline = timelineOn(layout, kFile)) {
            timeline->gotoFrameAndPause(0);
        }
    }
    if (tapStart) {
        tapStart->setVisible(true);
    }
    playTextNext(false);
    if (!tapStart) {
        return;
    }
    tapStart->stopAllActions();
    if (engine::TimelineAction* hint = engine::LayoutLoader::createTimeline(kTapStartFile)) {
        tapStart->runAction(hint);
        hint->play("loop", true);
    }
}

void TalkWindow::setButtonEnable(bool enable) {
    setSkipButtonEnable(enable);
    setPrevButtonEnable(enable);
}

void TalkWindow::setSkipButtonEnable(bool enable) {
    if (engine::Button* button = getButton(kBtnSkip)) {
        button->setEnabled(enable);
    }
}

void TalkWindow::setPrevButtonEnable(bool enable) {
    if (engine::Button* button = getButton(kBtnBack)) {
        button->setEnabled(enable);
    }
}

// Changes visibility alone: a button shown again keeps the enabled state it had.
void TalkWindow::setVisibleBtnSkip(bool visible) {
    if (engine::Button* button = getButton(kBtnSkip)) {
        button->setVisible(visible);
    }
}

void TalkWindow::setVisibleBtnPrev(bool visible) {
    if (engine::Button* button = getButton(kBtnBack)) {
        button->setVisible(visible);
    }
}
