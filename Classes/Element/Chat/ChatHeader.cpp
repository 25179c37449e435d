/*
 * Loads the header layout, wires its buttons to btnCallback and moves the header between its two
 * faces by playing timelines. The enter, back and answer methods set their state and hand a
 * timeline name to playCommonAnimation, which locks the buttons, plays, and unlocks them through
 * timers. The last timer reads mode to choose the buttons and heartBarShown for the gauge, so both
 * must hold their new values before it fires. The other methods rely on the nodes found by a
 * successful init.
 */
#include "Element/Chat/ChatHeader.h"

#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/Log.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

namespace {
constexpr const char* kFont = "HiraKakuProN-W3";

struct ButtonInfo {
    ChatHeader::Btn btn;
    const char* name;
    const char* group;
};
// init and setAllButtonEnabled both walk this table. The name is the button's key in the adapter
// and, after "//", its path in the layout; a missing group makes init search from the layout root
// instead.
const ButtonInfo kButtons[] = {
    {ChatHeader::kBtnWall, "btn_wall", "group_01"},
    {ChatHeader::kBtnClose, "btn_close", "group_01"},
    {ChatHeader::kBtnBack, "btn_back", "group_02"},
};
} // namespace

bool ChatHeader::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    // Without group_02 both gauge pointers stay null, so the check below rejects the layout.
    engine::Node* room = csbNode->getChildByName("group_02");
    heartBar = room ? room->getChildByPath<engine::LoadingBar>("//hart_bar") : nullptr;
    heartBaseSprite = room ? room->getChildByPath<engine::Sprite>("//chat_Intimacy_base") : nullptr;
    heartFlash = csbNode->getChildByPath<engine::Sprite>("//hart_flash");
    titleText = csbNode->getChildByPath<engine::Text>("//page_title");
    auto* name = csbNode->getChildByPath<engine::Text>("//name");
    if (!heartBar || !heartBaseSprite || !heartFlash || !titleText || !name) {
        engine::Log::print(engine::LogPriority::Error, "ChatHeader", "%s lacks a node of the header", kFile);
        return false;
    }
    titleText->setFontName(kFont);
    titleText->setString("");
    name->setFontName(kFont);

    initBtn();
    for (const ButtonInfo& info : kButtons) {
        engine::Node* group = csbNode->getChildByName(info.group);
        addBtnDefaultInfo(info.name, group ? group : csbNode, std::string("//") + info.name, true);
        registerBtnFuncEnded(info.name, [this](engine::Ref* sender, ButtonVani::TouchEventType type) {
            pushButton(sender, type);
        });
        if (engine::Button* button = getButton(info.name)) {
            // pushButton reads this tag back to tell which button was touched.
            button->setTag(info.btn);
        }
    }
    setAllButtonEnabled(true);

    // Parks the layout on the first frame of the room entry animation, which is the look of the
    // top page until a room is entered.
    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(timeline);
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("talk_messe").start);
    }
    return true;
}

void ChatHeader::setTitle(const std::string& title) {
    titleText->setString(title);
}

void ChatHeader::setHeartBarPercent(float percent) {
    heartBar->setPercent(percent);
}

// The three gauge nodes change together. heartBarShown is left alone, so a direct call lasts until
// the end of the next animation, when that field is applied again.
void ChatHeader::setHeartBarVisible(bool visible) {
    heartBar->setVisible(visible);
    heartBaseSprite->setVisible(visible);
    heartFlash->setVisible(visible);
}

// Only the buttons of the face shown can be used.
void ChatHeader::setAllButtonEnabled(bool enabled) {
    buttonsEnabled = enabled;
    for (const ButtonInfo& info : kButtons) {
        if (engine::Button* button = getButton(info.name)) {
            // Back belongs to mode 1, the room; wall and close belong to mode 0, the top page.
            // With enabled true and mode 1, btn_wall gets false and btn_back gets true.
            const bool ownFace = info.btn == kBtnBack ? mode == 1 : mode == 0;
            button->setEnabled(enabled && ownFace);
        }
    }
}

void ChatHeader::pushButton(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (buttonsEnabled && btnCallback && node) {
        btnCallback(static_cast<Btn>(node->getTag()));
    }
}

void ChatHeader::playEnterRoomAnimation(const std::string& name, bool showHeart, float percent) {
    if (auto* text = csbNode->getChildByPath<engine::Text>("//name")) {
        text->setString(name);
    }
    heartBarShown = showHeart;
    setHeartBarVisible(showHeart);
    if (showHeart) {
        heartBar->setPercent(percent);
    }
    // Set before the animation, because the deferred setAllButtonEnabled(true) picks the buttons
    // by mode.
    mode = 1;
    playCommonAnimation("talk_messe");
}

void ChatHeader::playBackToListAnimation() {
    mode = 0;
    playCommonAnimation("messe_talk");
}

// Buttons stay off from the start of the animation until one frame after its end.
void ChatHeader::playCommonAnimation(const std::string& name) {
    lastAnimation = name;
    setAllButtonEnabled(false);
    csbNode->stopAllActions();
    // The layout is first parked on the animation's start frame, and a fresh timeline plays it
    // from the scheduled call. A third one parks the layout on the end frame once the last frame
    // is reached.
    engine::TimelineAction* hold = engine::LayoutLoader::createTimeline(kFile);
    if (!hold) {
        return;
    }
    csbNode->runAction(hold);
    hold->gotoFrameAndPause(hold->getAnimationInfo(name).start);
    scheduleOnce(
        [this, name](float) {
            engine::TimelineAction* play = engine::LayoutLoader::createTimeline(kFile);
            if (!play) {
                return;
            }
            play->setTimeSpeed(1.0f);
            csbNode->runAction(play);
            play->play(name, false);
            play->setLastFrameCallFunc([this, name] {
                if (engine::TimelineAction* end = engine::LayoutLoader::createTimeline(kFile)) {
                    end->setTimeSpeed(1.0f);
                    csbNode->runAction(end);
                    end->gotoFrameAndPause(end->getAnimationInfo(name).end);
                }
                scheduleOnce(
                    [this](float) {
                        setHeartBarVisible(heartBarShown);
                        setAllButtonEnabled(true);
                    },
                    0, kScheduleButtonEnable);
            });
        },
        0, kScheduleAnimation);
}

// The result only chooses the timeline; the bar's direction comes from gauge minus the present
// percent. An unchanged gauge or any other result plays nothing and leaves the bar as it is.
void ChatHeader::playAnswerResultAnimation(ChatRoomAnswerResult result, float gauge) {
    const float start = heartBar->getPercent();
    const float diff = gauge - start;
    if (diff == 0) {
        return;
    }
    const char* timeline = nullptr;
    switch (result) {
    case kChatRoomAnswerResultGood:
        timeline = "up";
        break;
    case kChatRoomAnswerResultGreat:
        timeline = "up_big";
        break;
    case kChatRoomAnswerResultBad:
        timeline = "down";
        break;
    default:
        return;
    }
    playCommonAnimation(timeline);
    // Even steps over half a second, ending exactly on the new gauge.
    auto* step =
        engine::Sequence::create(engine::DelayTime::create(1.0f / 60), engine::CallFunc::create([this, diff] {
                                     heartBar->setPercent(heartBar->getPercent() + diff / kGaugeSteps);
                                 }));
    // From 40 to 55, diff is 15 and each of the 30 steps adds 0.5. The last call computes start +
    // diff afresh, so rounding from the repeated additions does not stay in the bar.
    auto* steps = engine::Sequence::create(
        engine::Repeat::create(step, kGaugeSteps),
        engine::CallFunc::create([this, start, diff] { heartBar->setPercent(start + diff); }));
    // Runs on this node rather than on csbNode, so the stopAllActions in playCommonAnimation does
    // not cut the gauge movement short.
    runAction(steps);
}
