/*
 * Runs the draggable heart from entry to throw, keeping movement and scale on wrapNode and the
 * layout's animations on animationNode inside it, so either can be stopped without the other.
 * startAnimation sets active and plays the entry; onHeartAppeared then starts the loop and sets
 * canScaleUp, after which drags reach swipeCallback and the owner can answer with scaleUp. Letting
 * go clears both flags and flies the heart to chara. Hiding it and restoring the start scale is
 * left to reset, so a new round needs reset before startAnimation.
 */
#include "Element/Main/Heart.h"

#include "Element/Main/CharaSD.h"
#include "Element/Main/SimpleThrow.h"
#include "Framework/SoundManager.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/ParticleSystem.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TimelineAction.h"

#include <algorithm>
#include <new>

Heart* Heart::create(const engine::Size& size, CharaSD* chara, const std::vector<engine::Rect>& rects) {
    Heart* heart = new (std::nothrow) Heart(chara, rects);
    if (heart && heart->init() && heart->initialize(size)) {
        heart->autorelease();
        return heart;
    }
    delete heart;
    return nullptr;
}

Heart::Heart(CharaSD* chara, const std::vector<engine::Rect>& rects)
    : soundManager(SoundManager::getInstance()), chara(chara), rects(rects) {}

bool Heart::initialize(const engine::Size& size) {
    active = false;
    canScaleUp = false;
    fullTexture = false;
    setContentSize(size);

    wrapNode = engine::Layout::create();
    animationNode = engine::LayoutLoader::createNode(animationFile);
    // A layout that fails to load leaves heartImage null too, so the one check below covers both.
    heartImage = animationNode ? animationNode->getChildByName<engine::Sprite>("item_hart") : nullptr;
    if (!wrapNode || !heartImage) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    wrapNode->setContentSize(engine::Size(kWrapWidth, kWrapHeight));
    wrapNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    wrapNode->setPosition(0, 0);
    wrapNode->setVisible(false);
    addChild(wrapNode, 1);

    animationNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The middle of the wrap node, (112, 92) for 224 x 184, so scaling the centred wrap node grows
    // the picture around its own middle.
    animationNode->setPosition(kWrapWidth / 2, kWrapHeight / 2);
    wrapNode->addChild(animationNode);

    touchArea = engine::Layout::create();
    if (!touchArea) {
        return false;
    }
    // The given size, not the heart's, so a drag is followed across the whole field.
    touchArea->setContentSize(size);
    touchArea->setTouchEnabled(true);
    // The items under the heart's area must still hear their taps.
    touchArea->setSwallowTouches(false);
    touchArea->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onTouchHeart(sender, type); });
    addChild(touchArea, 2);

    reset();
    schedule([this](float dt) { generateParticle(dt); }, kTrailInterval, kScheduleParticle);
    return true;
}

engine::TimelineAction* Heart::newTimeline() {
    engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(animationFile);
    if (timeline) {
        animationNode->runAction(timeline);
    }
    return timeline;
}

void Heart::reset() {
    wrapNode->setVisible(false);
    wrapNode->setScale(kStartScale);
    updateHeartTexture(false);
}

// fullTexture mirrors what the sprite shows. initialize sets it to false before calling reset, so
// that first call returns early and the layout's own picture stays.
void Heart::updateHeartTexture(bool full) {
    if (full == fullTexture) {
        return;
    }
    fullTexture = full;
    heartImage->setTexture(full ? kTextureFull : kTextureNormal);
}

void Heart::startAnimation(const engine::Vec2& position) {
    active = true;
    wrapNode->setPosition(position);
    animationNode->stopAllActions();
    if (engine::TimelineAction* held = newTimeline()) {
        // Holds the entry's first frame, so the heart doesn't show in another pose before the
        // scheduled call plays it.
        held->gotoFrameAndPause(held->getAnimationInfo("in").start);
    }
    wrapNode->setVisible(true);
    scheduleOnce(
        [this](float) {
            // Let go in the frame it was tapped: the release already plays, and an entry now would stop it
            // and leave the heart looping at the character with no award.
            if (!active) {
                return;
            }
            if (engine::TimelineAction* in = newTimeline()) {
                in->play("in", false);
                in->setLastFrameCallFunc([this] { onHeartAppeared(); });
            }
        },
        0, kScheduleDelayAnimation);
}

void Heart::onHeartAppeared() {
    animationNode->stopAllActions();
    if (engine::TimelineAction* loop = newTimeline()) {
        loop->play("loop", true);
    }
    // Set only after the entry: growing earlier would stop the entry timeline and lose this
    // callback.
    canScaleUp = true;
}

void Heart::onTouchHeart(engine::Ref*, engine::Widget::TouchEventType type) {
    // About 61 units (184 / 3). The content size ignores the scale, so the gap above the finger
    // stays the same as the heart grows.
    const float lift = wrapNode->getContentSize().height / 3;
    switch (type) {
    case engine::Widget::TouchEventType::BEGAN:
        wrapNode->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, lift)));
        break;
    case engine::Widget::TouchEventType::MOVED:
        if (!active) {
            return;
        }
        // Ends the rise begun at BEGAN, which would otherwise keep moving the heart away from the
        // position set here.
        wrapNode->stopAllActions();
        wrapNode->setPosition(convertToNodeSpace(touchArea->getTouchMovePosition()) + engine::Vec2(0, lift));
        if (canScaleUp && swipeCallback) {
            swipeCallback(wrapNode->getBoundingBox());
        }
        break;
    case engine::Widget::TouchEventType::ENDED:
    case engine::Widget::TouchEventType::CANCELED:
        if (!active) {
            return;
        }
        // Cleared before the throw, so a late MOVED returns before its stopAllActions, which would
        // cancel the flight, and another end of touch can't start a second throw.
        active = false;
        canScaleUp = false;
        removeHeart();
        break;
    }
}

void Heart::scaleUp() {
    // From 0.5 in steps of 0.05 the tenth call reaches full size. The cap yields exactly 1.0,
    // which the equality test in onHeartScaleUpEnded relies on.
    wrapNode->setScale(std::min(wrapNode->getScale() + kScaleStep, 1.0f));
    // Drops a growth animation still playing together with its callback, so of several quick steps
    // only the last one goes on to the loop.
    animationNode->stopAllActions();
    if (engine::TimelineAction* action = newTimeline()) {
        action->play("action", false);
        action->setLastFrameCallFunc([this] { onHeartScaleUpEnded(); });
    }
}

void Heart::onHeartScaleUpEnded() {
    updateHeartTexture(wrapNode->getScale() == 1.0f);
    animationNode->stopAllActions();
    if (engine::TimelineAction* loop = newTimeline()) {
        loop->play("loop", true);
    }
}

void Heart::removeHeart() {
    SimpleThrow* strategy = SimpleThrow::create(engine::Director::getInstance());
    if (strategy) {
        removeAction(strategy);
    }
}

void Heart::removeAction(AbstractThrowAction* throwAction) {
    animationNode->stopAllActions();
    throwAction->setTarget(chara);
    const engine::Vec2 from = wrapNode->getPosition();
    // Used as it is beside wrapNode's position, so chara must be placed in the same coordinate
    // space as this node's children. Without a chara the heart stays where it was released.
    const engine::Vec2 to = chara ? chara->getPosition() : from;
    // The flight runs on wrapNode while the release plays on animationNode. onHeartThrown follows
    // the flight, about 0.32 seconds in (0.15 + 1/6), and throwEndCallback follows the release, so
    // neither waits for the other.
    wrapNode->runAction(engine::Sequence::create(engine::DelayTime::create(kThrowDelay),
                                                 throwAction->throwAction(kThrowDuration, from, to),
                                                 engine::CallFunc::create([this] { onHeartThrown(); })));
    if (engine::TimelineAction* release = newTimeline()) {
        release->play("release", false);
        release->setLastFrameCallFunc([this] {
            if (throwEndCallback) {
                throwEndCallback(this);
            }
        });
    }
}

void Heart::onHeartThrown() {
    // The sound depends on how far the heart grew: three steps give 0.65 and the first sound, ten
    // give 1.0 and the second.
    soundManager->playSE(wrapNode->getScale() <= 0.7f ? "se_heart_1" : "se_heart_2", 1.0f);
    if (chara) {
        chara->showRecieveAnimation();
    }
}

void Heart::generateParticle(float) {
    const engine::Vec2 position = wrapNode->getPosition();
    // Compares positions rather than touches, so the flight to chara leaves a trail as well, and a
    // heart held still leaves none.
    if (!wrapNode->isVisible() || (position.x == previousPosition.x && position.y == previousPosition.y)) {
        return;
    }
    engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailFile);
    if (!trail) {
        return;
    }
    // A smaller heart gets a thinner trail: at scale 0.5, 100 particles become 50. Fractions are
    // cut off.
    trail->setTotalParticles(
        static_cast<int>(static_cast<float>(trail->getTotalParticles()) * wrapNode->getScale()));
    trail->setPosition(position);
    trail->setAutoRemoveOnFinish(true);
    trail->setDuration(0.5f);
    // Added to this node and not to wrapNode, so each puff stays where it was dropped, behind the
    // heart.
    addChild(trail, 0);
    previousPosition = position;
}
