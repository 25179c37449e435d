/*
 * Builds the answer bar of a chat room from its layout and turns touches into Btn values for the
 * owner's btnCallback. init must succeed before the other methods run, since they use the nodes it
 * finds without checking them. Presses on the answer buttons arrive through pushButton and touches
 * on the bar through onTouchEvent, and both look at isInputEnabled. playCommonAnimation clears
 * that flag, and the last frame of the footer or arrow timeline sets it again, so input follows
 * the movement of the panel.
 */
#include "Element/Chat/ChatRoomFooter.h"

#include "Element/Chat/ChatRoomNewMsg.h"
#include "Service/ChatService.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

namespace {
// The index is both the Btn value and the tag: btn_share is 0 and btn_02 is 2, so the order here
// must match the enum.
const char* const kButtons[] = {"btn_share", "btn_01", "btn_02", "btn_03"};

// A new timeline of the file on the node in place of what ran there, held at the animation's start.
engine::TimelineAction* holdAtStart(engine::Node* node, const char* file, const std::string& name) {
    // Stopping first keeps two timelines from driving the same node. Callers store the result over
    // their old pointer; it is null when no timeline could be made from the file.
    node->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline) {
        node->runAction(timeline);
        timeline->gotoFrameAndPause(timeline->getAnimationInfo(name).start);
    }
    return timeline;
}
} // namespace

bool ChatRoomFooter::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    bg = csbNode->getChildByName("bg");
    auto* touchArea = bg ? bg->getChildByPath<engine::Widget>("//touch_area") : nullptr;
    auto* panel = bg ? bg->getChildByPath<engine::Widget>("//panel") : nullptr;
    openBtnSprite = bg ? bg->getChildByPath<engine::Sprite>("//icon_messe_btn") : nullptr;
    arrow = bg ? bg->getChildByPath("//icon_arrow") : nullptr;
    if (!touchArea || !panel || !openBtnSprite || !arrow) {
        engine::Log::print(engine::LogPriority::Error, "ChatRoomFooter", "%s lacks a node of the panel",
                           kFile);
        return false;
    }
    touchArea->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchEvent(sender, type); });
    panel->setTouchEnabled(false);

    for (int tag = 0; tag < 4; ++tag) {
        const std::string key = kButtons[tag];
        addBtnDefaultInfo(key, bg, "//" + key, true);
        registerBtnFuncEnded(
            key, [this](engine::Ref* sender, ButtonVani::TouchEventType type) { pushButton(sender, type); });
        // All four buttons share one handler, and the tag is how pushButton tells them apart.
        if (engine::Button* button = getButton(key)) {
            button->setTag(tag);
        }
    }
    engine::Text** texts[] = {&answerTextA, &answerTextB, &answerTextC};
    // Answer i belongs to button i + 1, because index 0 is the share button: i = 0 pairs
    // answerTextA with btn_01 and its text_01. A missing button or text fails init, which lets
    // setAnswer use the three pointers unchecked.
    for (int i = 0; i < 3; ++i) {
        engine::Button* button = getButton(kButtons[i + 1]);
        *texts[i] = button ? button->getChildByName<engine::Text>("text_0" + std::to_string(i + 1)) : nullptr;
        if (!*texts[i]) {
            engine::Log::print(engine::LogPriority::Error, "ChatRoomFooter", "%s lacks the answer texts",
                               kFile);
            return false;
        }
        (*texts[i])->setFontName("HiraKakuProN-W3");
        (*texts[i])->setTextAreaSize(engine::Size(540, 68));
    }

    // Both wait at the first frame of "in", which agrees with isOpen starting as false.
    footerTimeline = holdAtStart(csbNode, kFile, "in");
    arrowTimeline = holdAtStart(arrow, kArrowFile, "in");

    newMsg = ChatRoomNewMsg::create();
    if (!newMsg) {
        return false;
    }
    // With its lower left corner at the top edge of bg, the strip lies right above the bar, and as
    // a child of bg it moves along with it.
    newMsg->setAnchorPoint(engine::Vec2(0, 0));
    newMsg->setPosition(0, bg->getContentSize().height);
    newMsg->tapCallback = [this] {
        if (btnCallback) {
            btnCallback(kBtnNewMsg);
        }
    };
    bg->addChild(newMsg);
    return true;
}

// Share always works; the answers only while input is on.
void ChatRoomFooter::pushButton(engine::Ref* sender, ButtonVani::TouchEventType) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !btnCallback) {
        return;
    }
    const int tag = node->getTag();
    if (tag == kBtnShare || (tag >= kBtnAnswerA && tag <= kBtnAnswerC && isInputEnabled)) {
        btnCallback(static_cast<Btn>(tag));
    }
}

// Reacts when the finger goes down, not on release. isOpen is not consulted, so the owner chooses
// whether kBtnOpen opens or closes the panel.
void ChatRoomFooter::onTouchEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type == engine::Widget::TouchEventType::BEGAN && isInputEnabled && btnCallback) {
        btnCallback(kBtnOpen);
    }
}

// Shows the input state on the open button and the arrow. The answer buttons keep their look;
// pushButton refuses their presses through the flag.
void ChatRoomFooter::setAnswerEnabled(bool enabled) {
    isInputEnabled = enabled;
    openBtnSprite->setOpacity(enabled ? 255 : 76);
    arrow->setVisible(enabled);
}

void ChatRoomFooter::setAnswer(const std::string& a, const std::string& b, const std::string& c) {
    const std::string* answers[] = {&a, &b, &c};
    engine::Text* texts[] = {answerTextA, answerTextB, answerTextC};
    for (int i = 0; i < 3; ++i) {
        // The conversion changes its argument in place, so it works on a copy of the caller's
        // string.
        std::string text = *answers[i];
        ChatService::getInstance()->convertChatMsgForDisplay(text);
        texts[i]->setString(text);
        if (engine::Button* button = getButton(kButtons[i + 1])) {
            // Tested after the conversion: an answer that ends up empty leaves its button disabled
            // and dimmed to 76 of 255, about 30 percent.
            const bool usable = !text.empty();
            button->setEnabled(usable);
            button->setBright(usable);
            button->setOpacity(usable ? 255 : 76);
        }
    }
}

void ChatRoomFooter::showNewMsg(const std::string& name, const std::string& msg) {
    newMsg->showMsg(name, msg);
}

// isOpen takes the new state at once, before the animation has run, so getIsOpen tells where the
// panel is heading.
void ChatRoomFooter::playInOutAnimation(bool in, bool arrowOnly, std::function<void()> done) {
    isOpen = in;
    playCommonAnimation(in ? "in" : "out", arrowOnly, std::move(done));
}

// Input is off while the panel moves; with arrowOnly the room view runs its own animation and the done
// callable stays with it.
void ChatRoomFooter::playCommonAnimation(const std::string& name, bool arrowOnly,
                                         std::function<void()> done) {
    isInputEnabled = false;
    isArrowOnly = arrowOnly;
    if (!arrowOnly) {
        // Replacing the footer timeline also drops the done callable of a run still in progress,
        // because the stopped timeline no longer reaches its last frame.
        footerTimeline = holdAtStart(csbNode, kFile, name);
    }
    arrowTimeline = holdAtStart(arrow, kArrowFile, name);
    unschedule(kScheduleAnimation); // the latest request plays
    // The play starts from the scheduler rather than inside this call, so name and done are
    // captured by value to outlive it.
    scheduleOnce(
        [this, name, arrowOnly, done](float) {
            if (!arrowOnly && footerTimeline) {
                // The local pointer ties the last-frame callback to the timeline that played, even
                // if the member is replaced later.
                engine::TimelineAction* footer = footerTimeline;
                footer->play(name, false);
                footer->setLastFrameCallFunc([this, footer, name, done] {
                    footer->gotoFrameAndPause(footer->getAnimationInfo(name).end);
                    isInputEnabled = true;
                    if (done) {
                        done();
                    }
                });
            }
            if (arrowTimeline) {
                engine::TimelineAction* arrowLine = arrowTimeline;
                arrowLine->play(name, false);
                arrowLine->setLastFrameCallFunc([this, arrowLine, name] {
                    arrowLine->gotoFrameAndPause(arrowLine->getAnimationInfo(name).end);
                    // In a full run the footer's callback turns input on, so the arrow does it
                    // only when it moves alone.
                    if (isArrowOnly) {
                        isInputEnabled = true;
                    }
                });
            }
        },
        0, kScheduleAnimation);
}
