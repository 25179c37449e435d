/*
 * Plays a talk made of linked lines. show() loads the lines, takes the first and plays the
 * entrance; then the text starts and an idle loop runs while the character is visible. Taps go
 * through onTouchWindow(), which turns pages, moves to the following line or starts the closing
 * animation. The member holding the current line drives both the text and the character's
 * visibility, so it must be set before setCurrData() or either animation method is called.
 */
#include "Element/PopupTutorialTalk.h"

#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/TutorialTalkDAO.h"
#include "Framework/SoundManager.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

#include <climits>

namespace {
constexpr int kTimelineTag = 1000;
} // namespace

bool PopupTutorialTalk::init() {
    if (!Node::init()) {
        return false;
    }
    popupNode = engine::LayoutLoader::createNode(kFile);
    if (!popupNode) {
        return false;
    }
    setContentSize(popupNode->getContentSize());
    popupNode->setVisible(false);
    addChild(popupNode);
    initUI(popupNode, 4);
    touchArea = createTouchAreaOverMask(popupNode);
    if (!touchArea) {
        return false;
    }
    // Registered once for the popup's lifetime; touchEnable decides whether a tap counts.
    touchArea->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchWindow(sender, type); });
    addChild(touchArea, INT_MAX);
    // These three lookups are optional: a missing node doesn't fail init(), and chara and hand are
    // checked before use.
    windowSprite = popupNode->getChildByPath<engine::Sprite>("//window");
    chara = popupNode->getChildByPath("//mask_0");
    hand = popupNode->getChildByPath("//hand");
    talkDAO = TutorialTalkDAO::getInstance();
    CharaDTO speaker;
    CharaDAO::getInstance()->getDTODataById(7, speaker, false);
    // The id is compared to confirm that the lookup filled the record; otherwise the speaker's
    // name stays empty.
    if (speaker.charaId == 7) {
        speakerName = speaker.name;
    }
    return true;
}

void PopupTutorialTalk::show(Msg msg, std::function<void()> closed) {
    onClosed = std::move(closed);
    // Emptied first so that lines from an earlier talk can't mix with the new ones.
    talkLines.clear();
    talkDAO->getTutorialTalkEntityList(msg, talkLines);
    if (talkLines.empty()) {
        // Nothing to say: close as if the talk had ended.
        if (onClosed) {
            // Runs a copy because the callback may call show() again, which replaces onClosed
            // while it is still running.
            const std::function<void()> done = onClosed;
            done();
        }
        return;
    }
    current = talkLines.front();
    setCurrData();
    // The loop starts only after the entrance, because both use the same tagged timeline.
    playPopupIn([this] { playPopupLoop(); });
}

// Hands the current line to the base class. The speaker's name is the one found in init(), the
// same for each line.
void PopupTutorialTalk::setCurrData() {
    TalkWindowCommon::setText(current.word, current.gender, speakerName, current.talkNameId,
                              current.voicePath);
}

void PopupTutorialTalk::playPopupIn(std::function<void()> then) {
    // The entrance replaces the looping timeline, so the flag is cleared to let playPopupLoop()
    // start it again.
    loopRunning = false;
    charaShown = showsChara(current.gender);
    if (chara) {
        chara->setVisible(charaShown);
    }
    if (hand) {
        hand->setVisible(charaShown);
    }
    if (engine::TimelineAction* timeline = restartTimeline(popupNode, kFile, kTimelineTag)) {
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    }
    popupNode->setVisible(true);
    scheduleOnce(
        [this, then](float) {
            // Fetched again by tag, as the timeline may be gone by the time this runs.
            auto* timeline = dynamic_cast<engine::TimelineAction*>(popupNode->getActionByTag(kTimelineTag));
            if (!timeline) {
                return;
            }
            timeline->play("in", false);
            // Text waits for the entrance to finish, and the follow-up step runs after the text
            // has been started.
            timeline->setLastFrameCallFunc([this, then] {
                playTextNext(true);
                if (then) {
                    const std::function<void()> next = then;
                    next();
                }
            });
        },
        0, kScheduleStartAnimation);
}

void PopupTutorialTalk::playPopupLoop() {
    charaShown = showsChara(current.gender);
    if (chara) {
        chara->setVisible(charaShown);
    }
    if (hand) {
        hand->setVisible(charaShown);
    }
    // A running loop carries on across lines instead of jumping back to its start. For genders 1,
    // 2, 4 in a row the loop starts on the first, the character is hidden on the second, and it
    // reappears on the third without a restart.
    if (!charaShown || loopRunning) {
        return;
    }
    if (engine::TimelineAction* timeline = restartTimeline(popupNode, kFile, kTimelineTag)) {
        timeline->play("loop", true);
        loopRunning = true;
    }
}

// Reacts to the start of a touch only, so one tap counts once.
void PopupTutorialTalk::onTouchWindow(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::BEGAN || !touchEnable) {
        return;
    }
    SoundManager::getInstance()->playSE("se_btn_re", 1.0f);
    if (hasNextWords()) {
        displayNext();
        return;
    }
    // Blocks taps while the line is being changed. It is turned on again if a following line
    // exists and stays off when the talk closes.
    touchEnable = false;
    // After routeId "1.1" the next line is "1.1.1". The first match in the list is taken, and
    // without a match the talk ends.
    const std::string next = current.routeId + ".1";
    for (const TutorialTalkEntity& line : talkLines) {
        if (line.routeId == next) {
            // A copy, so the current line doesn't depend on the list staying unchanged.
            current = line;
            setCurrData();
            playPopupLoop();
            touchEnable = true;
            return;
        }
    }
    playPopupOut([this] {
        if (onClosed) {
            const std::function<void()> done = onClosed;
            done();
        }
    });
}

// Announces the close first, then stops the loop by restarting the timeline, ends the text and
// plays "out". The given callback runs at its last frame.
void PopupTutorialTalk::playPopupOut(std::function<void()> then) {
    if (onCloseStart) {
        onCloseStart();
    }
    loopRunning = false;
    engine::TimelineAction* timeline = restartTimeline(popupNode, kFile, kTimelineTag);
    playTextNext(false);
    if (!timeline) {
        return;
    }
    timeline->play("out", false);
    timeline->setLastFrameCallFunc(std::move(then));
}
