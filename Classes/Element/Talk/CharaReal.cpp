/*
 * Drives a portrait through one timeline on the body layout and one on the eye node inside it,
 * each found again by tag. setFace is the hub: it sets the blush, parks both timelines on the
 * face's open or closed frame and lets a zero-delay callback start the body animation. Blinking is
 * allowed again when that animation ends, or at once when nothing about the face changed. eyeClose
 * then draws a blink, playEyeCloseAnimation repeats it from last-frame callbacks, and the end
 * returns through setFace. In love-chance mode a two-part animation replaces the body step.
 */
#include "Element/Talk/CharaReal.h"

#include "Utils/RandomSource.h"
#include "engine/FileUtils.h"
#include "engine/Layout.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

// Marks the timeline a node runs, so it can be looked up on the node and no pointer to it has to
// be kept.
constexpr int kTimelineTag = 1000;
const engine::Color3B kDarkColor(216, 213, 225);
const engine::Color3B kPlainColor(255, 255, 255);

double randomUnit() {
    return static_cast<double>(RandomSource::lrand48()) / 2147483647.0;
}

// floor(random x scale) mod modulus, as the blink rules draw.
int drawInt(const CharaReal::Random& random, int scale, int modulus) {
    // The modulus is one above the scale, so a random value of exactly 1 stays the top number and
    // does not wrap to 0. With 10 and 11 the result is 0 to 9, and 10 only for that exact 1.
    return static_cast<int>(std::floor(random() * scale)) % modulus;
}

} // namespace

CharaReal* CharaReal::create(const std::string& path) {
    CharaReal* chara = new (std::nothrow) CharaReal(path);
    if (chara) {
        chara->autorelease();
    }
    return chara;
}

CharaReal::CharaReal(const std::string& path) {
    Node::init();
    // Both paths must be set before initUI, which loads the body by one and drops the eye node
    // when the other is empty.
    csbFilePath = path;
    eyeCsbFilePath = findEyeCsbFilePath(path);
    initUI();
}

CharaReal::~CharaReal() = default;

std::string CharaReal::findEyeCsbFilePath(const std::string& path) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string prefix = path;
    // Cuts one character per round: "a/b_01" tries "a/b_01_eye.csb", "a/b_0_eye.csb",
    // "a/b__eye.csb", then "a/b_eye.csb". The check inside ends the loop once the bare "_eye.csb"
    // has failed too.
    while (!files->isFileExist(prefix + "_eye.csb")) {
        if (prefix.empty()) {
            return std::string();
        }
        prefix.pop_back();
    }
    return prefix + "_eye.csb";
}

void CharaReal::initUI() {
    bodyNode = engine::LayoutLoader::createNode(csbFilePath + ".csb");
    // The object survives without a body: bodyNode, eyeNode and faceRed stay null, and the methods
    // that use them check for that.
    if (!bodyNode) {
        ENGINE_LOG_FAILURE();
        return;
    }
    addChild(bodyNode);
    faceRed = bodyNode->getChildByPath<engine::Sprite>("base/head_01/face_red");
    if (faceRed) {
        faceRed->setOpacity(0);
    }
    eyeNode = bodyNode->getChildByPath("base/head_01/eye");
    if (eyeCsbFilePath.empty()) {
        // No eye layout under any prefix of the path: the portrait goes without an eye layer.
        engine::Log::print(engine::LogPriority::Warn, "CharaReal", "no eye layout for %s",
                           csbFilePath.c_str());
        // With a null node timelineOn returns null, which is how the eye methods skip their work.
        eyeNode = nullptr;
    }
}

engine::TimelineAction* CharaReal::timelineOn(engine::Node* node, const std::string& file) {
    if (!node) {
        return nullptr;
    }
    if (auto* running = dynamic_cast<engine::TimelineAction*>(node->getActionByTag(kTimelineTag))) {
        // A callback left by an interrupted animation would fire at the end of the next one, and a
        // blink's speed factor would carry over, so both are reset before reuse.
        running->clearLastFrameCallFunc();
        running->setTimeSpeed(running->timeline().speed());
        return running;
    }
    node->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(file);
    if (timeline) {
        timeline->setTag(kTimelineTag);
        node->runAction(timeline);
    }
    return timeline;
}

engine::TimelineAction* CharaReal::getBodyTimeline() const {
    return bodyNode ? dynamic_cast<engine::TimelineAction*>(bodyNode->getActionByTag(kTimelineTag)) : nullptr;
}

engine::TimelineAction* CharaReal::getEyeTimeline() const {
    return eyeNode ? dynamic_cast<engine::TimelineAction*>(eyeNode->getActionByTag(kTimelineTag)) : nullptr;
}

std::string CharaReal::animationName(const engine::TimelineAction* timeline, kFace face) {
    char name[16];
    // Two digits with a leading zero: face 3 looks for "03", face 11 for "11".
    std::snprintf(name, sizeof(name), "%02d", face);
    if (timeline && timeline->isAnimationInfoExists(name)) {
        return name;
    }
    return "01";
}

bool CharaReal::bodyHasAnimation(kFace face) const {
    char name[16];
    std::snprintf(name, sizeof(name), "%02d", face);
    // Asks a fresh timeline, because timelineOn would clear the callback and speed of the one now
    // running.
    auto timeline = engine::LayoutLoader::createTimeline(csbFilePath + ".csb");
    if (!timeline) {
        return false;
    }
    timeline->retain();
    const bool has = timeline->isAnimationInfoExists(name);
    timeline->release();
    return has;
}

// The kept face is resolved first, since the blush rule and the comparison need the real number.
// currentFace is written last, because the comparison needs the old one.
void CharaReal::setFace(kFace face, bool closed, int blushPercent, bool keepBlush, bool force) {
    if (face > kFaceLast) {
        return;
    }
    if (face == kFaceKeep) {
        face = currentFace;
    }
    setRedFace(face, blushPercent, keepBlush);
    blinkEnabled = false;
    if (force || face != currentFace || closed != eyesClosed) {
        eyesClosed = closed;
        if (loveChanceMode) {
            resetLoveChanceCharaAnimation();
        } else {
            resetCharaAnimation(face, !closed);
        }
    } else {
        // Same face and same eyes: the body is left as it is and only the blink state is restored.
        // The end of a blink comes through here.
        resetEyeCloseInfo();
    }
    // Runs on both paths, so a blink still playing is cut off and its callback cleared.
    resetEyeCloseAnimation(face, !eyesClosed);
    currentFace = face;
}

void CharaReal::setRedFace(kFace face, int percent, bool keep) {
    if (keep || !faceRed) {
        return;
    }
    // Integer arithmetic: 50 percent gives 12750 / 100 = 127, and 100 gives 255. A value outside 1
    // to 100 clears the blush, except on the love-chance face, which leaves the opacity as it was.
    if (percent >= 1 && percent <= 100) {
        faceRed->setOpacity(static_cast<uint8_t>(percent * 255 / 100));
    } else if (face != kFaceLoveChance) {
        faceRed->setOpacity(0);
    }
}

void CharaReal::resetEyeCloseInfo() {
    blinkEnabled = !eyesClosed;
    if (!eyesClosed) {
        // -1 means that no blink is running; eyeClose starts one only from a negative count.
        blinksPending = -1;
    }
}

void CharaReal::resetCharaAnimation(kFace face, bool eyesOpen) {
    // A start still pending from an earlier face must not play over this one.
    unschedule(kScheduleDelayAnimation);
    engine::TimelineAction* timeline = timelineOn(bodyNode, csbFilePath + ".csb");
    currentAnimationName = animationName(timeline, face);
    if (!timeline) {
        return;
    }
    const int start = timeline->getAnimationInfo(currentAnimationName).start;
    // A face whose animation starts at frame 20 is held at 20 with open eyes and at 25 with closed
    // ones. Closed eyes stop here, so blinking stays off.
    timeline->gotoFrameAndPause(eyesOpen ? start : start + kClosedEyeFrameOffset);
    if (!eyesOpen) {
        return;
    }
    scheduleOnce(
        [this](float) {
            // Looked up again when the callback fires, since the timeline may no longer be on the
            // node by then.
            engine::TimelineAction* body = getBodyTimeline();
            if (!body) {
                return;
            }
            body->play(currentAnimationName, false);
            body->setLastFrameCallFunc([this] { resetEyeCloseInfo(); });
        },
        0, kScheduleDelayAnimation);
}

void CharaReal::resetEyeCloseAnimation(kFace face, bool eyesOpen) {
    engine::TimelineAction* timeline = timelineOn(eyeNode, eyeCsbFilePath);
    if (!timeline) {
        return;
    }
    // The name is chosen from the eye timeline itself, so a face that only the body has falls back
    // to "01" for the eyes.
    const int start = timeline->getAnimationInfo(animationName(timeline, face)).start;
    timeline->gotoFrameAndPause(eyesOpen ? start : start + kClosedEyeFrameOffset);
}

// Each refusal lowers the threshold by 2, so a blink becomes more likely with every call. From 5
// it goes 3, 1, -1, and no draw is below -1, so the fourth call blinks at the latest. After a
// blink it restarts at 10 and reaches 0 after five refusals, so the sixth call must blink.
CharaReal::BlinkPlan CharaReal::planBlink(int threshold, const Random& random) {
    BlinkPlan plan;
    const int n = drawInt(random, 10, 11);
    if (n < threshold) {
        plan.threshold = threshold - 2;
        return plan;
    }
    plan.threshold = 10;
    const int m = drawInt(random, 10, 11);
    if (m == 0 || m == 1) {
        plan.count = 2;
        // A double blink runs at 0.8 to 1.0 of the normal speed, or 1.1 when the draw hits its top
        // value.
        plan.speed = (drawInt(random, 3, 4) + 8) / 10.0f;
        return plan;
    }
    const int k = drawInt(random, 5, 6);
    plan.count = 1;
    // k of 0 or 1 gives a slow blink, 0.5 to 0.7 for draws 0 to 2; otherwise it is 0.8 to 1.0. k
    // is drawn before the speed, which matters to a caller supplying a fixed sequence.
    plan.speed = (drawInt(random, 3, 4) + (k == 0 || k == 1 ? 5 : 8)) / 10.0f;
    return plan;
}

void CharaReal::eyeClose() {
    if (!blinkEnabled || blinksPending >= 0) {
        return;
    }
    const BlinkPlan plan = planBlink(blinkThreshold, randomUnit);
    blinkThreshold = plan.threshold;
    if (plan.count == 0) {
        return;
    }
    blinkSpeed = plan.speed;
    playEyeCloseAnimation(plan.count);
}

// A count of 2 plays once, and the callback calls back in with 1, then with 0, which closes the
// sequence. A setFace in between clears that callback, so the chain stops.
void CharaReal::playEyeCloseAnimation(int count) {
    if (!blinkEnabled) {
        return;
    }
    if (count <= 0) {
        // The sequence is over: the same face again puts the eyes back and allows the next blink.
        setFace(currentFace, eyesClosed, 0, true, false);
        return;
    }
    blinksPending = count;
    engine::TimelineAction* timeline = timelineOn(eyeNode, eyeCsbFilePath);
    if (!timeline) {
        // Nothing to show a blink on: the sequence ends at once.
        blinksPending = -1;
        return;
    }
    timeline->play(animationName(timeline, currentFace), false);
    // timelineOn has just restored the file's own speed, so factors of successive blinks do not
    // multiply.
    timeline->setTimeSpeed(timeline->timeline().speed() * blinkSpeed);
    timeline->setLastFrameCallFunc([this] {
        --blinksPending;
        playEyeCloseAnimation(blinksPending);
    });
}

void CharaReal::setDark(bool dark) {
    if (bodyNode) {
        bodyNode->setColor(dark ? kDarkColor : kPlainColor);
    }
}

void CharaReal::toggleFace() {
    kFace next = currentFace + 1;
    if (next > kFaceLast) {
        next = kFaceDefault;
    }
    // Faces 9, 10 and 11 may be absent from a layout. Going on to one would show "01" under its
    // number, so the cycle restarts at the default face.
    if ((currentFace == 8 || currentFace == 9 || currentFace == 10) && !bodyHasAnimation(next)) {
        next = kFaceDefault;
    }
    setFace(next, false, 0, false, false);
}

void CharaReal::setLoveChanceMode(bool on) {
    loveChanceMode = on;
    if (!on) {
        onLoveChanceStart = nullptr;
    }
}

void CharaReal::setLoveChanceFase(std::function<void()> onStart) {
    onLoveChanceStart = std::move(onStart);
    // Forced, so it restarts even when this face already shows. Love-chance mode must be on
    // beforehand, or the ordinary body animation plays and onStart is not called.
    setFace(kFaceLoveChance, false, 0, false, true);
}

void CharaReal::resetLoveChanceCharaAnimation() {
    if (loveChanceStarted) {
        return;
    }
    loveChanceStarted = true;
    if (onLoveChanceStart) {
        // Called through a copy, because the callback may switch the mode off, which empties the
        // member while it runs.
        const std::function<void()> started = onLoveChanceStart;
        started();
    }
    unschedule(kScheduleDelayAnimation);
    engine::TimelineAction* timeline = timelineOn(bodyNode, csbFilePath + ".csb");
    currentAnimationName = "08";
    if (!timeline) {
        // Cleared so that a later request can try again.
        loveChanceStarted = false;
        return;
    }
    timeline->gotoFrameAndPause(timeline->getAnimationInfo(currentAnimationName).start);
    scheduleOnce(
        [this](float) {
            engine::TimelineAction* body = getBodyTimeline();
            if (!body) {
                loveChanceStarted = false;
                return;
            }
            const auto info = body->getAnimationInfo(currentAnimationName);
            // Splits the animation in two: start 100 and end 161 give 100 to 130, then 131 to 161.
            // The started flag falls at the middle, so a new request is accepted during the second
            // half.
            const int middle = info.start + (info.end - info.start) / 2;
            const int end = info.end;
            body->gotoFrameAndPlay(info.start, middle, false);
            body->setLastFrameCallFunc([this, middle, end] {
                loveChanceStarted = false;
                if (engine::TimelineAction* again = getBodyTimeline()) {
                    again->gotoFrameAndPlay(middle + 1, end, false);
                }
            });
        },
        0, kScheduleDelayAnimation);
}

void CharaReal::addTouchPanel(std::function<void(const engine::Vec2&)> callback) {
    onTouch = std::move(callback);
    engine::Node* base = bodyNode ? bodyNode->getChildByName("base") : nullptr;
    if (!base) {
        return;
    }
    for (engine::Node* child : base->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            // The panel becomes a child of the sprite, so the child lists being walked here do not
            // change.
            addTouchPanel(sprite);
            continue;
        }
        for (engine::Node* grandChild : child->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(grandChild)) {
                addTouchPanel(sprite);
            }
        }
    }
}

void CharaReal::addTouchPanel(engine::Sprite* sprite) {
    engine::Layout* panel = engine::Layout::create();
    if (!panel || !sprite) {
        return;
    }
    panel->setName("touch_panel");
    panel->setContentSize(sprite->getContentSize());
    panel->setAnchorPoint(engine::Vec2(0, 0));
    panel->setPosition(0, 0);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    panel->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchEvent(sender, type); });
    sprite->addChild(panel);
}

void CharaReal::onTouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
    using Type = engine::Widget::TouchEventType;
    // Handled before the other checks, so a release rearms the report even while touches are
    // turned off. touchReady is shared by the panels, so one press gives one report.
    if (type == Type::ENDED || type == Type::CANCELED) {
        touchReady = true;
        return;
    }
    if (type != Type::BEGAN || !touchReady || !onTouch || !touchEnable) {
        return;
    }
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    touchReady = false;
    // The copy keeps the callable alive if it replaces onTouch during the call.
    const std::function<void(const engine::Vec2&)> report = onTouch;
    report(widget ? widget->getTouchBeganPosition() : engine::Vec2());
}
