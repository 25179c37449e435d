/*
 * Shows a short notice of a new message, holds it for a while and lets it slide out again. showMsg
 * chains the steps through callbacks: "in", a delay, "out", then hiding. The timeline runs on
 * csbNode while the delay runs on the strip itself, so stopping the strip's own actions cancels a
 * waiting hide and leaves the timeline attached.
 */
#include "Element/Chat/ChatRoomNewMsg.h"

#include "Service/ChatService.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

bool ChatRoomNewMsg::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    auto* mask = csbNode->getChildByName<engine::Layout>("mask");
    engine::Node* panel = mask ? mask->getChildByName("Panel") : nullptr;
    msgText = panel ? panel->getChildByName<engine::Text>("text") : nullptr;
    timeline = engine::LayoutLoader::createTimeline(kFile);
    if (!msgText || !timeline) {
        engine::Log::print(engine::LogPriority::Error, "ChatRoomNewMsg", "%s lacks mask/Panel/text", kFile);
        return false;
    }
    mask->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchesMsg(sender, type); });
    msgText->setFontName("HiraKakuProN-W3");
    csbNode->runAction(timeline);
    timeline->gotoFrameAndPause(timeline->getAnimationInfo("in").start);
    // Hidden until the first showMsg; the timeline already waits at the start of "in".
    setVisible(false);
    return true;
}

// A new message restarts the strip from "in"; a pending hide is dropped.
void ChatRoomNewMsg::showMsg(const std::string& name, const std::string& msg) {
    stopAllActions();
    std::string text = name + " : " + msg;
    ChatService::getInstance()->convertChatMsgForDisplay(text);
    // The present size becomes the text area, so the message is laid out within it.
    msgText->setTextAreaSize(msgText->getContentSize());
    msgText->setString(text);
    setVisible(true);
    playCommonAnimation("in", [this] {
        // The delay starts when "in" has reached its last frame, so the sliding time is not part
        // of the kShowSeconds.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kShowSeconds),
            engine::CallFunc::create([this] { playCommonAnimation("out", [this] { setVisible(false); }); })));
    });
}

void ChatRoomNewMsg::hideMsg() {
    stopAllActions();
    setVisible(false);
}

void ChatRoomNewMsg::playCommonAnimation(const std::string& name, std::function<void()> done) {
    // The first frame is set at once and the play follows from the scheduler, so the strip does
    // not show a frame of the previous animation in between.
    timeline->gotoFrameAndPause(timeline->getAnimationInfo(name).start);
    unschedule(kScheduleAnimation); // the latest request plays
    scheduleOnce(
        [this, name, done](float) {
            timeline->play(name, false);
            timeline->setLastFrameCallFunc([this, name, done] {
                timeline->gotoFrameAndPause(timeline->getAnimationInfo(name).end);
                if (done) {
                    done();
                }
            });
        },
        0, kScheduleAnimation);
}

void ChatRoomNewMsg::onTouchesMsg(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) {
        return;
    }
    // Hidden before the callback, so the owner finds the strip already gone when it reacts to the
    // tap.
    hideMsg();
    if (tapCallback) {
        tapCallback();
    }
}
