/*
 * Runs the small character: a body layout with looping and one-shot clips, and a speech balloon
 * above it. Body clips go through playBody, and the one-shots return to the loop in their end
 * callback. Touches on the colision widget become strokes (MOVED) or taps (ENDED). Two flags
 * shared by these paths, wordAllowed and strokeAllowed, hold back new reactions while one is
 * playing and are released by the end callbacks of clips and balloons.
 */
#include "Element/Main/CharaSD.h"

#include "Data/GameData.h"
#include "Data/WordData.h"
#include "Framework/SoundManager.h"
#include "Utils/RandomSource.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

#include <algorithm>
#include <cmath>
#include <new>

CharaSD* CharaSD::create(const std::string& image_sd) {
    CharaSD* chara = new (std::nothrow) CharaSD(image_sd);
    if (chara && chara->init() && chara->initUI()) {
        chara->autorelease();
        return chara;
    }
    delete chara;
    return nullptr;
}

// Only the path is composed here; initUI loads the layout, where a failure can still be reported.
CharaSD::CharaSD(const std::string& image_sd) : gameData(GameData::getInstance()) {
    csbFilePath = kBodyFolder + image_sd;
}

bool CharaSD::initUI() {
    // Empties the whole sprite frame cache, not just this character's frames, so it has to come
    // before the body layout is loaded.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    bodyNode = engine::LayoutLoader::createNode(csbFilePath);
    // Each lookup passes a null on, so the single check on colision covers a missing layout, base
    // or widget.
    engine::Node* base = bodyNode ? bodyNode->getChildByName("base") : nullptr;
    auto* colision = base ? base->getChildByName<engine::Widget>("colision") : nullptr;
    if (!colision) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    bodyNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(base->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(bodyNode);

    colision->setVisible(true);
    colision->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchChara(sender, type); });

    speechNode = engine::LayoutLoader::createNode(kBalloonFile);
    engine::Node* balloon = speechNode ? speechNode->getChildByName("chara_balloon") : nullptr;
    speechTextNode = balloon ? balloon->getChildByName<engine::Text>("text") : nullptr;
    if (!speechTextNode) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    // Anchored at its bottom centre, the balloon stands on the point given below: half the width,
    // and colision's y plus its height. With y 10 and height 200 that is 210.
    speechNode->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    speechNode->setPosition(getContentSize().width * 0.5f,
                            colision->getPositionY() + colision->getContentSize().height);
    speechNode->setVisible(false);
    addChild(speechNode);
    speechTextNode->setString("");
    return true;
}

// Replaces whatever the body is playing; the stopped clip's atEnd is dropped with it. If the
// timeline can't be loaded, the body stays still and atEnd isn't called.
void CharaSD::playBody(const std::string& animation, bool loop, std::function<void()> atEnd) {
    bodyNode->stopAllActions();
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(csbFilePath);
    if (!timeline) {
        return;
    }
    // Set on every clip, so the fever speed also applies to taps, strokes and "get" until
    // stopFeverAnimation.
    timeline->setTimeSpeed(animationSpeed);
    timeline->setTag(kBodyTimelineTag);
    bodyNode->runAction(timeline);
    timeline->play(animation, loop);
    if (atEnd) {
        timeline->setLastFrameCallFunc(std::move(atEnd));
    }
}

void CharaSD::resetAnimation() {
    playBody("loop", true, nullptr);
}

void CharaSD::playFeverAnimation() {
    // Speed is read when a clip starts, so the loop has to be restarted for the change to show.
    animationSpeed = kSpeedFever;
    resetAnimation();
}

void CharaSD::stopFeverAnimation() {
    animationSpeed = kSpeedNormal;
    resetAnimation();
}

void CharaSD::showTapAnimation() {
    if (!wordAllowed) {
        return;
    }
    playBody("tap", false, [this] { resetAnimation(); });
    SoundManager::getInstance()->playSE("se_stroke", 1.0f);
}

void CharaSD::showRecieveAnimation() {
    playBody("get", false, [this] { resetAnimation(); });
}

void CharaSD::showBaloon(std::vector<std::string> lines, float seconds, std::function<void()> done) {
    // An empty list keeps the previous text and still opens the balloon; it also keeps n - 1 below
    // from wrapping around.
    if (!lines.empty()) {
        const size_t n = lines.size();
        const float r = RandomSource::lrand48Float();
        // With 3 lines, r = 0.5 gives 1.5 and picks index 1. The min covers r = 1, which would
        // give 3, one past the end.
        const size_t index = std::min(static_cast<size_t>(std::floor(r * static_cast<float>(n))), n - 1);
        speechTextNode->setString(lines[index]);
    }
    if (engine::TimelineAction* held = engine::LayoutLoader::createTimeline(kBalloonFile)) {
        speechNode->runAction(held);
        // Holds the first frame of "in" so the balloon doesn't appear in its finished pose before
        // the scheduled start.
        held->gotoFrameAndPause(held->getAnimationInfo("in").start);
    }
    speechNode->setVisible(true);
    scheduleOnce(
        [this, seconds, done](float) {
            auto playIn = engine::CallFunc::create([this] {
                if (engine::TimelineAction* in = engine::LayoutLoader::createTimeline(kBalloonFile)) {
                    speechNode->runAction(in);
                    in->play("in", false);
                }
            });
            auto playOut = engine::CallFunc::create([this, done] {
                engine::TimelineAction* out = engine::LayoutLoader::createTimeline(kBalloonFile);
                if (!out) {
                    return;
                }
                speechNode->runAction(out);
                out->play("out", false);
                out->setLastFrameCallFunc([this, done] {
                    speechNode->setVisible(false);
                    if (done) {
                        done();
                    }
                });
            });
            // playIn takes no time of its own in the sequence, so seconds counts from the start of
            // "in", not from its end. done runs later still, at the last frame of "out".
            speechNode->runAction(
                engine::Sequence::create(playIn, engine::DelayTime::create(seconds), playOut));
        },
        0, kScheduleDelayAnimation);
}

void CharaSD::showWord(std::vector<std::string> lines, bool withTap, std::function<void()>) {
    if (lines.empty()) {
        return;
    }
    // Words are allowed again only once the balloon has closed.
    showBaloon(std::move(lines), 2.0f, [this] { wordAllowed = true; });
    if (withTap) {
        showTapAnimation();
    }
    // Has to come after showTapAnimation, which does nothing while wordAllowed is false.
    wordAllowed = false;
}

void CharaSD::showCareWord() {
    const PlayerEntity& player = gameData->getPlayerInfo();
    showWord(
        WordData::getInstance()->getCharaWordList(WordData::kCharaWordCare, player.charaId, player.stageId),
        false, nullptr);
}

void CharaSD::showFeverEndWord() {
    showWord(WordData::getInstance()->getCharaWordFeverEnd(gameData->getPlayerInfo().charaId), true, nullptr);
}

void CharaSD::onTouchChara(engine::Ref*, engine::Widget::TouchEventType type) {
    const PlayerEntity& player = gameData->getPlayerInfo();
    if (type == engine::Widget::TouchEventType::MOVED) {
        if (!strokeAllowed) {
            return;
        }
        // Blocks the tap word when the finger is lifted while the swipe still plays.
        wordAllowed = false;
        strokeAllowed = false;
        playBody("swipe", false, [this] {
            strokeCount += 1;
            strokeAllowed = true;
            wordAllowed = true;
            resetAnimation();
        });
        // The count rises when a swipe ends, so after two finished swipes the third one opens the
        // balloon as it starts. Once that swipe ends the count is 3, and further strokes open no
        // second balloon until this one closes and resets it to 0.
        if (strokeCount == 2) {
            showBaloon(WordData::getInstance()->getCharaWordList(WordData::kCharaWordStroke, player.charaId,
                                                                 player.stageId),
                       1.0f, [this] {
                           strokeCount = 0;
                           strokeAllowed = true;
                           wordAllowed = true;
                       });
        }
        SoundManager::getInstance()->playSE("se_stroke", 1.0f);
    } else if (type == engine::Widget::TouchEventType::ENDED) {
        // Ignores taps while a word or a swipe holds the flag.
        if (!wordAllowed) {
            return;
        }
        showWord(WordData::getInstance()->getCharaWordList(WordData::kCharaWordTap, player.charaId,
                                                           player.stageId),
                 true, nullptr);
    }
}
