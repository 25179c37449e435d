/*
 * Plays the present animation in three stretches of one timeline, with a sound at the start of
 * each and an event at the end of each. init loads the layout and must succeed first, as the later
 * steps use its nodes and particle.
 */
#include "Element/Chat/ChatPresentGet.h"

#include "Framework/SoundManager.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TimelineAction.h"

bool ChatPresentGet::init() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode(kFile);
    if (!csbNode) {
        return false;
    }
    setContentSize(csbNode->getContentSize());
    addChild(csbNode);
    particle = csbNode->getChildByPath<engine::ParticleSystem>("//Particle_1");
    if (!particle) {
        engine::Log::print(engine::LogPriority::Error, "ChatPresentGet", "%s lacks Particle_1", kFile);
        return false;
    }
    // Kept still until the second stretch ends, when resetSystem starts it.
    particle->stopSystem();
    return true;
}

void ChatPresentGet::noticeAnimationEvent(AnimationEvent event) {
    if (eventCallback) {
        eventCallback(event);
    }
}

void ChatPresentGet::playPresentGetAnimation() {
    // Holds the first frame of "present_get" during the start delay.
    if (engine::TimelineAction* hold = engine::LayoutLoader::createTimeline(kFile)) {
        csbNode->runAction(hold);
        hold->gotoFrameAndPause(hold->getAnimationInfo("present_get").start);
    }
    scheduleOnce(
        [this](float) {
            SoundManager* sound = SoundManager::getInstance();
            sound->playSE("se_max_1", 1.0f);
            csbNode->stopAllActions();
            engine::TimelineAction* timeline = engine::LayoutLoader::createTimeline(kFile);
            if (!timeline) {
                return;
            }
            csbNode->runAction(timeline);
            timeline->gotoFrameAndPlay(0, 5, false);
            // Each stretch installs the handler for the next one in place of its own, otherwise
            // the same step would run again at the next end. Stage 1 ends at frame 5, stage 2 at
            // frame 90, and the finished event comes at frame 110.
            timeline->setLastFrameCallFunc([this, timeline, sound] {
                sound->playSE("se_max_2", 1.0f);
                noticeAnimationEvent(kEventStage1End);
                timeline->gotoFrameAndPlay(5, 90, false);
                timeline->setLastFrameCallFunc([this, timeline, sound] {
                    sound->playSE("se_max_3", 1.0f);
                    particle->resetSystem();
                    noticeAnimationEvent(kEventStage2End);
                    timeline->gotoFrameAndPlay(90, 110, false);
                    timeline->setLastFrameCallFunc([this] { noticeAnimationEvent(kEventFinished); });
                });
            });
        },
        kStartDelay, kScheduleAnimation);
}
