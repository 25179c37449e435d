/*
 * Runs an emitter as a clock with two phases. While active_, update adds to elapsed_ until the
 * duration is reached; stopSystem then loads lingering_ with the lifespan, and later updates count
 * that down to the finish. resetSystem returns to the first phase.
 */
#include "engine/ParticleSystem.h"

#include "engine/ParticleConfig.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    ParticleConfig config;
    if (!config.initWithFile(plist)) {
        return nullptr;
    }
    ParticleSystem* system = ParticleSystem::create();
    if (system) {
        system->total_ = config.totalParticles;
        system->duration_ = config.duration;
        system->life_ = config.lifespan;
        system->file_ = config.file;
    }
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    ParticleSystem* system = ParticleSystem::create();
    if (system) {
        system->total_ = total;
    }
    return system;
}

bool ParticleSystem::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    // The check keeps a second stop from starting the linger time over.
    if (active_) {
        active_ = false;
        lingering_ = life_;
    }
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    lingering_ = 0;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        // The small tolerance ends the run on time when summed frame steps fall just short of the
        // duration. A negative duration never ends by itself.
        if (duration_ >= 0 && elapsed_ >= duration_ - 1e-6) {
            stopSystem();
        }
        return;
    }
    lingering_ = lingering_ - dt > 1e-6 ? lingering_ - dt : 0;
    if (lingering_ == 0 && autoRemove_ && getParent()) {
        // Kept last, as leaving the parent may destroy this object.
        removeFromParent();
    }
}

} // namespace engine
