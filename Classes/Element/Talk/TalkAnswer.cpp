/*
 * Runs a two-choice panel for story and quiz talks, from its opening to a single result. show
 * plays "in", then enables the buttons and, in a quiz, starts the clock. A story choice goes
 * straight to pushCommon; a quiz choice or a timeout first clears accepting, shows its mark and
 * waits a moment. pushCommon lets the first result through and hides the panel, and the owner's
 * callback runs when "out" has ended. The delayed steps share one schedule key, and timelines are
 * found again by tag.
 */
#include "Element/Talk/TalkAnswer.h"

#include "Data/GameData.h"
#include "Framework/SoundManager.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr int kTimelineTag = 1000;
// Opacity of a button that can't be chosen or was not chosen, about 30 percent of 255.
constexpr uint8_t kDimmed = 76;
const engine::Color3B kChosenBefore(255, 67, 120);
const engine::Vec2 kRingPosition(280, 832.5f);

engine::TimelineAction* timelineOf(engine::Node* node) {
    return node ? dynamic_cast<engine::TimelineAction*>(node->getActionByTag(kTimelineTag)) : nullptr;
}

// The node's timeline of that file: the one it runs, or a new one set running on it.
engine::TimelineAction* timelineOn(engine::Node* node, const std::string& file) {
    if (!node) {
        return nullptr;
    }
    if (engine::TimelineAction* running = timelineOf(node)) {
        // Drops the callback of the animation being replaced, so it can't fire at the end of the
        // next one.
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

// Plays the animation once and runs onDone at its last frame; at once when it can't play.
void playOnce(engine::TimelineAction* timeline, const char* animation, std::function<void()> onDone) {
    // Running onDone at once keeps the chain going: a missing node or animation costs the effect
    // but not the answer that waits behind it.
    if (!timeline || !timeline->play(animation, false)) {
        if (onDone) {
            onDone();
        }
        return;
    }
    timeline->setLastFrameCallFunc(std::move(onDone));
}

} // namespace

TalkAnswer* TalkAnswer::create(const TalkDetailDTO& row) {
    TalkAnswer* answer = new (std::nothrow) TalkAnswer(row);
    if (answer) {
        answer->autorelease();
    }
    return answer;
}

TalkAnswer::TalkAnswer(const TalkDetailDTO& source) : row(source) {
    Node::init();
    // Must be set before initUI, which picks the layout file and the clock by it.
    quiz = row.talkScene == TalkDetailDTO::kTalkSceneQuiz;
    initUI();
}

TalkAnswer::~TalkAnswer() {
    unschedule(kScheduleUpdateTimer);
    // The clock ticks end with the panel.
    SoundManager::getInstance()->stopAllEffect();
}

void TalkAnswer::initUI() {
    // Pictures count only in a quiz; a story with choice type "P" still uses the text layout.
    const bool pictures = quiz && row.choiceType == "P";
    layoutPath = !quiz ? kStoryFile : (pictures ? kQuizPicFile : kQuizFile);
    layout = engine::LayoutLoader::createNode(layoutPath);
    if (!layout) {
        ENGINE_LOG_FAILURE();
        return;
    }
    setContentSize(layout->getContentSize());
    addChild(layout);
    if (auto* mask = layout->getChildByPath<engine::Layout>("//mask")) {
        // Touches behind the panel stop here.
        mask->setTouchEnabled(true);
    }
    layout->setVisible(false);

    initOption(0, row.choice_a);
    initOption(1, row.choice_b);
    // In the album only the options marked as selected in the row can be chosen; show applies
    // these flags after the opening.
    if (row.talkScene == TalkDetailDTO::kTalkSceneAlbum) {
        enabled[0] = row.isSelect_a;
        enabled[1] = row.isSelect_b;
    }
    if (quiz) {
        initProgressTimer();
    }
}

void TalkAnswer::initOption(int index, const std::string& option) {
    // Loops elsewhere pass the index to getButton as the tag, so the two numberings must agree.
    const kBtnTag tag = index == 0 ? kBtnTagA : kBtnTagB;
    addBtnDefaultInfo(tag, layout, index == 0 ? "//btn_01" : "//btn_02", true);
    registerBtnFuncEnded(tag, [this, tag](engine::Ref* sender, TouchEventType type) {
        if (tag == kBtnTagA) {
            pushTop(sender, type);
        } else {
            pushBottm(sender, type);
        }
    });
    engine::Button* button = getButton(tag);
    if (!button) {
        return;
    }
    // No choice is possible until the opening has played; show enables the button then.
    button->setEnabled(false);
    if (option.empty()) {
        return;
    }
    if (row.choiceType != "P" || !quiz) {
        if (auto* text = button->getChildByName<engine::Text>("text")) {
            text->setString(option);
            const bool chosenBefore = index == 0 ? row.isSelect_a : row.isSelect_b;
            if (!quiz && chosenBefore) {
                text->setTextColor(kChosenBefore);
            }
        }
        return;
    }
    engine::Node* pic = button->getChildByName("pic");
    engine::Sprite* sprite = engine::Sprite::create(std::string(kQuizImageFolder) + option);
    if (!pic || !sprite) {
        return;
    }
    const float w = pic->getContentSize().width;
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The width serves for both axes, so the holder is treated as a square.
    sprite->setPosition(w / 2, w / 2);
    const float side = std::max(sprite->getContentSize().width, sprite->getContentSize().height);
    // Shrinks only: a 400 by 300 picture in a holder 200 wide is scaled by 0.5, while one of 100
    // by 80 keeps its size.
    if (side > 0 && w < side) {
        sprite->setScale(w / side);
    }
    pic->addChild(sprite);
}

void TalkAnswer::initProgressTimer() {
    engine::Sprite* picture = engine::Sprite::create(kTimerPicture);
    progress = picture ? engine::ProgressTimer::create(picture) : nullptr;
    if (progress && layout) {
        progress->setName("progress");
        progress->setAnchorPoint(engine::Vec2(0, 0));
        progress->setPosition(kRingPosition);
        progress->setVisible(false);
        // The highest order, to draw the ring above the other children of the layout.
        layout->addChild(progress, INT_MAX);
    }
    // The cast drops any fraction, so the limit is in whole seconds.
    timeLimit = static_cast<int>(GameData::getInstance()->getSetting().quizTimeOut);
    timeLeft = static_cast<float>(timeLimit);
    ticks = 0;
}

// Puts the node on the first frame of "in" before showing it. The callers play "in" from a later
// callback, which finds this timeline by its tag.
void TalkAnswer::holdAtIn(engine::Node* node, const char* file) {
    if (!node) {
        return;
    }
    if (engine::TimelineAction* timeline = timelineOn(node, file)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    node->setVisible(true);
}

void TalkAnswer::show(std::function<void()> onShown) {
    shownCallback = std::move(onShown);
    if (!layout) {
        return;
    }
    holdAtIn(layout, layoutPath.c_str());
    scheduleOnce(
        [this](float) {
            if (quiz) {
                SoundManager::getInstance()->playSE("question");
            }
            playOnce(timelineOf(layout), "in", [this] {
                for (int i = 0; i < kButtonCount; ++i) {
                    if (engine::Button* button = getButton(i)) {
                        button->setEnabled(enabled[i]);
                        button->setOpacity(enabled[i] ? 255 : kDimmed);
                    }
                }
                if (quiz) {
                    startTimer();
                }
                if (shownCallback) {
                    // Called through a copy, so the callback may replace the member while it runs.
                    const std::function<void()> shown = shownCallback;
                    shown();
                }
            });
        },
        0, kScheduleDelayAnimation);
}

void TalkAnswer::startTimer() {
    // Without the ring the clock is not started, so the quiz has no timeout.
    if (!progress) {
        return;
    }
    progress->setPercentage(0);
    progress->setVisible(true);
    schedule([this](float dt) { updateTimer(dt); }, kTimerInterval, kScheduleUpdateTimer);
}

void TalkAnswer::updateTimer(float) {
    if (timeLeft <= 0 || !accepting) {
        return;
    }
    ++ticks;
    // Time is counted in ticks of a tenth of a second and not from the passed delta, so rounding
    // does not add up. With a limit of 10, tick 25 leaves (100 - 25) / 10 = 7.5 and fills the ring
    // to 25 percent.
    timeLeft = (timeLimit * 10 - ticks) / 10.0f;
    if (progress) {
        progress->setPercentage((timeLimit - timeLeft) / timeLimit * 100);
    }
    // The clock sounds on every second tick.
    if (++tickCounter > 1) {
        SoundManager::getInstance()->playSE("clock-hand2");
        tickCounter = 0;
    }
    if (timeLeft <= 0) {
        unschedule(kScheduleUpdateTimer);
        setTimeUp([this] {
            // The pause leaves the time-up mark on screen before the panel closes.
            scheduleOnce([this](float) { pushCommon(kBtnTagTimeUp); }, 1.5f, kScheduleDelayAnimation);
        });
    }
}

void TalkAnswer::setTimeUp(std::function<void()> onDone) {
    // Cleared first, so a tap can't be taken as an answer while the time-up mark plays.
    accepting = false;
    for (int i = 0; i < kButtonCount; ++i) {
        if (engine::Button* button = getButton(i)) {
            button->setEnabled(false);
        }
    }
    // A null here is passed along: holdAtIn skips it, and playOnce runs onDone at once.
    engine::Node* timeUp = layout ? layout->getChildByPath("popup/timeup") : nullptr;
    holdAtIn(timeUp, kTimeUpFile);
    scheduleOnce(
        [this, timeUp, onDone](float) {
            SoundManager::getInstance()->playSE("incorrect1");
            playOnce(timelineOf(timeUp), "in", onDone);
        },
        0, kScheduleDelayAnimation);
}

void TalkAnswer::pushTop(engine::Ref*, engine::Widget::TouchEventType) {
    if (!accepting) {
        return;
    }
    if (!quiz) {
        pushCommon(kBtnTagA);
        return;
    }
    // A quiz shows right or wrong first and closes a second after the mark has played.
    setButtonAnswerResult(kBtnTagA, [this] {
        scheduleOnce([this](float) { pushCommon(kBtnTagA); }, 1.0f, kScheduleDelayAnimation);
    });
}

void TalkAnswer::pushBottm(engine::Ref*, engine::Widget::TouchEventType) {
    if (!accepting) {
        return;
    }
    if (!quiz) {
        pushCommon(kBtnTagB);
        return;
    }
    setButtonAnswerResult(kBtnTagB, [this] {
        scheduleOnce([this](float) { pushCommon(kBtnTagB); }, 1.0f, kScheduleDelayAnimation);
    });
}

void TalkAnswer::pushPrev(engine::Ref*, engine::Widget::TouchEventType) {
    pushCommon(kBtnTagBack);
}

// Stops the clock and further taps, dims the other button and plays the mark on the chosen one.
// With "A" as the row's answer the upper choice is right; with any other value the lower one is.
void TalkAnswer::setButtonAnswerResult(kBtnTag tag, std::function<void()> onDone) {
    accepting = false;
    unschedule(kScheduleUpdateTimer);
    for (int i = 0; i < kButtonCount; ++i) {
        if (engine::Button* button = getButton(i)) {
            button->setEnabled(false);
            button->setOpacity(i == tag ? 255 : kDimmed);
        }
    }
    // The panel's own reading of the answer; the talk engine judges the answer by itself.
    const bool right = tag == kBtnTagA ? row.answer == "A" : row.answer != "A";
    engine::Button* chosen = getButton(tag);
    engine::Node* mark = chosen ? chosen->getChildByName(right ? "succes" : "miss") : nullptr;
    holdAtIn(mark, right ? kSuccessFile : kMissFile);
    scheduleOnce(
        [mark, right, onDone](float) {
            SoundManager::getInstance()->playSE(right ? "correct1" : "incorrect1");
            playOnce(timelineOf(mark), "in", onDone);
        },
        0.5f, kScheduleDelayAnimation);
}

void TalkAnswer::pushCommon(kBtnTag tag) {
    // The first result wins: a second tap or a press on the back button while the panel closes is
    // dropped.
    if (hiding) {
        return;
    }
    if (tag == kBtnTagBack) {
        hide(backCallback);
        return;
    }
    hide([this, tag] {
        if (answerCallback) {
            // The copy stays valid even if the callback replaces the member.
            const std::function<void(kBtnTag)> answered = answerCallback;
            answered(tag);
        }
    });
}

void TalkAnswer::hide(std::function<void()> onDone) {
    hiding = true;
    if (progress) {
        progress->setVisible(false);
    }
    if (!quiz) {
        if (engine::Button* back = getButton(kBtnTagBack)) {
            back->setVisible(false);
        }
    }
    // Covers the range of tags; those without a button give null and are skipped.
    for (int i = kBtnTagA; i <= kBtnTagTimeUp; ++i) {
        if (engine::Button* button = getButton(i)) {
            button->setTouchEnabled(false);
        }
    }
    // Also clears a pending callback of "in", so an opening cut short doesn't enable the buttons
    // again.
    engine::TimelineAction* timeline = timelineOn(layout, layoutPath);
    playOnce(timeline, "out", [this, onDone] {
        if (layout) {
            layout->setVisible(false);
        }
        // Runs last, after the layout is hidden, because the callback may remove the panel.
        if (onDone) {
            onDone();
        }
    });
}

void TalkAnswer::addPrevBtn(std::function<void()> onBack) {
    // Stored even without a layout. hide accepts an empty callback, so going back without one just
    // closes the panel.
    backCallback = std::move(onBack);
    if (!layout) {
        return;
    }
    addBtnDefaultInfo(kBtnTagBack, layout, "popup//btn_back", true);
    registerBtnFuncEnded(kBtnTagBack,
                         [this](engine::Ref* sender, TouchEventType type) { pushPrev(sender, type); });
}
