#pragma once

#include "Data/GameData.h"
#include "engine/Node.h"

namespace engine {
class LoadingBar;
class ParticleSystem;
} // namespace engine

// The care gauge of the header. Stages split in two halves share one bar: the first half fills it to
// the middle, the second from the middle on.
class HeaderGauge : public engine::Node {
public:
    // Null when the layout can't be built.
    static HeaderGauge* create(GameData::GuageType type);

    virtual engine::LoadingBar* getLoadingBar() const { return loadingBar; }
    virtual void setLoadingBar(engine::LoadingBar* bar) { loadingBar = bar; }
    virtual engine::ParticleSystem* getParticleBar() const { return particleBar; }
    virtual void setParticleBar(engine::ParticleSystem* particle) { particleBar = particle; }
    virtual engine::Node* getCenterHeart() const { return centerHeart; }
    virtual void setCenterHeart(engine::Node* heart) { centerHeart = heart; }

    // 0 to 100 of the stage's own gauge.
    void setPercent(float percent);
    void showParticleSuccess();

protected:
    explicit HeaderGauge(GameData::GuageType type);
    bool build();

    GameData::GuageType guageType;
    engine::Node* csbNode = nullptr;
    engine::LoadingBar* loadingBar = nullptr;
    engine::ParticleSystem* particleBar = nullptr;
    engine::Node* centerHeart = nullptr;
};
