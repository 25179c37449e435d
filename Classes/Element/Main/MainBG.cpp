/*
 * Assembles the home background from a stage picture and a layout above it, and reports its three
 * buttons through one callback. initUI replaces two placeholders with badges and binds the buttons
 * by key; setCanShare and setLoveChanceCount later update those badges, so they need an initUI
 * that succeeded. playInOutAnimation moves the layout only, while the picture stays still.
 */
#include "Element/Main/MainBG.h"

#include "Element/IconArrow.h"
#include "Element/IconNoti.h"
#include "Utils/KVUtil.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <new>

MainBG* MainBG::create(const std::string& bgName) {
    MainBG* bg = new (std::nothrow) MainBG();
    if (bg && bg->init() && bg->initUI(bgName)) {
        bg->autorelease();
        return bg;
    }
    delete bg;
    return nullptr;
}

bool MainBG::initUI(const std::string& bgName) {
    engine::Sprite* picture = engine::Sprite::create(kPictureFolder + bgName);
    csbNode = engine::LayoutLoader::createNode(kLayoutFile);
    if (!picture || !csbNode) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(0, 0);
    addChild(picture, 0);
    // The picture sets the size of this node; the layout has no say in it.
    setContentSize(picture->getContentSize());
    addChild(csbNode, 1);

    infeedSample = csbNode->getChildByPath("bg/infeed_mask/position");
    infeedText = csbNode->getChildByPath<engine::Text>("bg/infeed_mask/text_infeed");
    // The in-feed nodes are optional, unlike the badge placeholders below, whose absence makes
    // initUI fail.
    if (infeedText) {
        infeedText->setString("");
    }

    engine::Node* noti01 = csbNode->getChildByPath("group/noti_01");
    engine::Node* noti02 = csbNode->getChildByPath("group/noti_02");
    iconNotiLoveChance = IconNoti::create(IconNoti::kTypeNoti);
    iconNotiShare = IconNoti::create(IconNoti::kTypeNoti);
    if (!noti01 || !noti02 || !iconNotiLoveChance || !iconNotiShare) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    iconNotiLoveChance->setNumber(0);
    KVUtil::NodeUtil::swapChild(noti01, iconNotiLoveChance);
    iconNotiShare->setExclamation(false);
    KVUtil::NodeUtil::swapChild(noti02, iconNotiShare);

    // Pairs each button key with its handler. The handlers are virtual, so calling through these
    // pointers still reaches a subclass's override.
    const struct {
        const char* key;
        void (MainBG::*handler)(engine::Ref*, engine::Widget::TouchEventType);
    } buttons[] = {{kBtnSettingKey, &MainBG::pushSetting},
                   {kBtnShareKey, &MainBG::pushShare},
                   {kBtnLoveChanceKey, &MainBG::pushLoveChance}};
    for (const auto& button : buttons) {
        addBtnDefaultInfo(button.key, csbNode, std::string("//") + button.key, true);
        // Copied out because the table ends with initUI while the registered lambda lives on and
        // needs its own handler.
        const auto handler = button.handler;
        registerBtnFuncEnded(button.key,
                             [this, handler](engine::Ref* sender, engine::Widget::TouchEventType type) {
                                 (this->*handler)(sender, type);
                             });
    }

    if (engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLayoutFile)) {
        csbNode->runAction(timeline);
        // Rests on the first frame of the leaving animation, which is the layout as it looks
        // before it leaves.
        timeline->gotoFrameAndPause(timeline->getAnimationInfo("out").start);
    }
    return true;
}

void MainBG::pushSetting(engine::Ref*, engine::Widget::TouchEventType) {
    if (buttonCallback) {
        buttonCallback(kBtnSetting);
    }
}

void MainBG::pushShare(engine::Ref*, engine::Widget::TouchEventType) {
    if (buttonCallback) {
        buttonCallback(kBtnShare);
    }
}

void MainBG::pushLoveChance(engine::Ref*, engine::Widget::TouchEventType) {
    if (buttonCallback) {
        buttonCallback(kBtnLoveChance);
    }
}

// The exclamation mark on the badge is all that changes; the share button itself stays usable
// either way.
void MainBG::setCanShare(bool canShare) {
    iconNotiShare->setExclamation(canShare);
}

void MainBG::setLoveChanceCount(int count) {
    iconNotiLoveChance->setNumber(count);
    // The badge takes every count, but with 0 the whole button is hidden. Until the first call the
    // button keeps the visibility its layout gave it.
    if (engine::Button* button = getButton(kBtnLoveChanceKey)) {
        button->setVisible(count >= 1);
    }
}

// Adds a looping arrow, turned upside down, to the middle of the setting button. Each call adds
// another arrow, and none is kept in a member for later removal.
void MainBG::showNameTutorialIconArrow() {
    engine::Button* button = getButton(kBtnSettingKey);
    if (!button) {
        return;
    }
    IconArrow* arrow = IconArrow::create();
    if (!arrow) {
        return;
    }
    arrow->show(IconArrow::kModeLoop);
    arrow->setRotation(180);
    arrow->setScale(0.6f);
    arrow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    arrow->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
    button->addChild(arrow);
    if (engine::Button* loveChance = getButton(kBtnLoveChanceKey)) {
        if (button->getParent()) {
            // As a child of the button the arrow can't rise above the button's siblings by itself,
            // so the button is lifted one step over the love-chance button. This works only while
            // both share a parent.
            button->getParent()->reorderChild(button, loveChance->getLocalZOrder() + 1);
        }
    }
}

// Works in three stages, each with a new timeline: hold the first frame now, play from the
// scheduled call, then hold the last frame.
void MainBG::playInOutAnimation(bool out) {
    const std::string name = out ? "out" : "in";
    if (engine::TimelineAction* held = engine::LayoutLoader::createTimeline(kLayoutFile)) {
        csbNode->runAction(held);
        // Puts the layout in its starting pose at once, so the wait for the scheduled call doesn't
        // show the pose of the previous animation.
        held->gotoFrameAndPause(held->getAnimationInfo(name).start);
    }
    scheduleOnce(
        [this, name](float) {
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kLayoutFile);
            if (!timeline) {
                return;
            }
            csbNode->runAction(timeline);
            timeline->play(name, false);
            // name is captured by value again, since this callback runs long after
            // playInOutAnimation has returned.
            timeline->setLastFrameCallFunc([this, name] {
                if (engine::TimelineAction* rest = engine::LayoutLoader::createTimeline(kLayoutFile)) {
                    csbNode->runAction(rest);
                    // Pauses on the end frame of the animation just played, so after "out" the
                    // layout stays away until "in" is asked for.
                    rest->gotoFrameAndPause(rest->getAnimationInfo(name).end);
                }
            });
        },
        0, kScheduleDelayAnimation);
}
