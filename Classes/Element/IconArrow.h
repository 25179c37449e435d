#pragma once

#include "engine/Node.h"

namespace engine {
class ParticleSystem;
}

// The pointing arrow of the tutorials.
class IconArrow : public engine::Node {
public:
    enum Mode : int { kModeLoop = 0, kModeLoopRotated = 1, kModeSwipe = 2, kModeTap = 3 };

    ENGINE_CREATE_FUNC(IconArrow)
    bool init() override;

    virtual engine::ParticleSystem* getParticle() const { return particle; }
    virtual void setParticle(engine::ParticleSystem* p) { particle = p; }

    // The rotation of kModeLoopRotated stays for the shows after it.
    void show(Mode mode);
    void hide();

    engine::Node* getCsbNode() const { return csbNode; }

protected:
    IconArrow() = default;

    engine::Node* csbNode = nullptr;
    engine::ParticleSystem* particle = nullptr;
};
