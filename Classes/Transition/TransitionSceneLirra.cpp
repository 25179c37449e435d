/*
 * Changes scenes behind an animated curtain. create copies the curtain's settings from a table,
 * and onEnter loads the layout with its timeline and starts a chain: closing animation, swap of
 * the visible scene, open delay, opening animation, finish(). Each step is started by the callable
 * of the one before it. A curtain that can't be loaded finishes at once, and a missing animation
 * is passed over, so the change still completes.
 */
#include "Transition/TransitionSceneLirra.h"

#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/TimelineAction.h"

#include <new>

namespace {

struct Curtain {
    const char* layout;
    const char* in;
    const char* out;
    const char* se;
    float speed;
};

// Indexed by Type, so the rows must keep the enum's order: kTypeChatRoom is 4 and takes the fifth
// row. An empty in skips the closing step, an empty se plays no sound, and speed 0 leaves the
// timeline's speed alone.
const Curtain kCurtains[] = {
    {"curtain_next.csb", "in", "out", "", 0},
    {"curtain_hart.csb", "in", "out", "se_change", 0},
    {"curtain_story.csb", "in", "out", "se_change", 0},
    {"curtain_chat.csb", "main_in", "main_out", "se_on", 0},
    {"curtain_chat.csb", "chat_in", "chat_out", "se_off", 0},
    {"curtain_black.csb", "", "out", "", 0.35f},
};

} // namespace

TransitionSceneLirra* TransitionSceneLirra::create(engine::Scene* next, Type type, float openDelay) {
    TransitionSceneLirra* transition = new (std::nothrow) TransitionSceneLirra();
    if (transition && transition->initWithDuration(0, next)) {
        transition->setType(type);
        transition->openDelay = openDelay;
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

void TransitionSceneLirra::setType(Type value) {
    type = value;
    // The table has rows for 0 to 5. Another type is stored but changes no setting, so on a new
    // transition csbName stays empty and onEnter finishes at once.
    if (value < kTypeNext || value > kTypeBlack) {
        return;
    }
    const Curtain& curtain = kCurtains[value];
    csbName = std::string(kLayoutFolder) + curtain.layout;
    inAnimation = curtain.in;
    outAnimation = curtain.out;
    se = curtain.se;
    timeSpeed = curtain.speed;
}

void TransitionSceneLirra::swapScenes() {
    getInScene()->setVisible(true);
    getOutScene()->setVisible(false);
}

void TransitionSceneLirra::onEnter() {
    engine::TransitionScene::onEnter();
    getInScene()->setVisible(false);
    getOutScene()->setVisible(true);

    engine::Node* curtain = csbName.empty() ? nullptr : engine::LayoutLoader::createNode(csbName);
    timeline = curtain ? engine::LayoutLoader::createTimeline(csbName) : nullptr;
    BaseNode* base = BaseNode::create();
    if (!curtain || !timeline || !base) {
        // No curtain to draw: the move still happens, at once.
        ENGINE_LOG_FAILURE();
        finish();
        return;
    }
    // Scaled by height alone: a window twice as high as BaseNode::kHeight gives scale 2, whatever
    // its width.
    base->setScale(engine::Director::getInstance()->getWinSize().height / BaseNode::kHeight);
    addChild(base, 2);
    setAnimationNode(curtain);
    base->addChild(curtain);
    base->addMask();
    curtain->runAction(timeline);

    if (!se.empty()) {
        SoundManager::getInstance()->playSE(se.c_str(), 1.0f);
    }
    auto open = [this] { playCommonAnimation(outAnimation, openDelay, [this] { finish(); }); };
    // With no closing animation, as for kTypeBlack, the new scene must be visible before the
    // curtain starts to open.
    if (inAnimation.empty()) {
        swapScenes();
        open();
        return;
    }
    playCommonAnimation(inAnimation, 0, [this, open] {
        swapScenes();
        open();
    });
}

void TransitionSceneLirra::onExit() {
    engine::TransitionScene::onExit();
}

void TransitionSceneLirra::playCommonAnimation(const std::string& name, float delay,
                                               std::function<void()> done) {
    const engine::Timeline::Animation* animation = timeline ? timeline->timeline().animation(name) : nullptr;
    if (!animation) {
        // A curtain without the animation can't end by its timeline.
        ENGINE_LOG_FAILURE();
        // Going on keeps the chain alive: without this a missing closing animation would never
        // swap the scenes, and a missing opening one would never reach finish().
        if (done) {
            done();
        }
        return;
    }
    timeline->gotoFrameAndPause(animation->start);
    scheduleOnce(
        [this, name, done](float) {
            // A speed of 0 would freeze the timeline, and its last frame would never come.
            if (timeSpeed > 0) {
                timeline->setTimeSpeed(timeSpeed);
            }
            timeline->play(name, false);
            timeline->setLastFrameCallFunc([this, done] {
                // Clearing destroys this callable: what it holds is copied out first.
                std::function<void()> next = done;
                engine::TimelineAction* played = timeline;
                // Cleared before next runs, because next may start the opening animation, whose
                // own last-frame callable must not be wiped.
                played->clearLastFrameCallFunc();
                if (next) {
                    next();
                }
            });
        },
        delay, kAnimationKey);
}
