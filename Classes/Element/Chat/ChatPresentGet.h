#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {
class ParticleSystem;
}

// The full-screen effect of a won love chance: three timed stages with their sounds and a particle
// burst, reporting each stage's end to its owner, which removes it after the last.
class ChatPresentGet : public engine::Node {
public:
    enum AnimationEvent : int { kEventStage1End = 0, kEventStage2End = 1, kEventFinished = 2 };

    static constexpr const char* kFile = "csb/lirra/UI/res/chat_presentget.csb";
    static constexpr const char* kScheduleAnimation = "SCHEDULE_ONCE_DELAY_ANIMATION";
    static constexpr float kStartDelay = 0.7f;

    ENGINE_CREATE_FUNC(ChatPresentGet)
    bool init() override;

    virtual engine::ParticleSystem* getParticle() const { return particle; }
    virtual void setParticle(engine::ParticleSystem* p) { particle = p; }

    void playPresentGetAnimation();
    void noticeAnimationEvent(AnimationEvent event);

    engine::Node* getCsbNode() const { return csbNode; }

    std::function<void(AnimationEvent)> eventCallback;

protected:
    ChatPresentGet() = default;

    engine::Node* csbNode = nullptr;
    engine::ParticleSystem* particle = nullptr;
};
