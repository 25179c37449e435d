/*
 * Builds the gauge from its layout and maps a stage's own percentage onto the bar. Only a missing
 * layout fails the build; the bar, the particles and the heart may be absent, and the steps that
 * need them are then skipped. The type given to create() picks the mapping.
 */
#include "Element/HeaderGauge.h"

#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"

#include <new>

HeaderGauge::HeaderGauge(GameData::GuageType type) : guageType(type) {}

HeaderGauge* HeaderGauge::create(GameData::GuageType type) {
    auto* gauge = new (std::nothrow) HeaderGauge(type);
    if (!gauge) {
        return nullptr;
    }
    if (!gauge->build()) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

bool HeaderGauge::build() {
    if (!Node::init()) {
        return false;
    }
    csbNode = engine::LayoutLoader::createNode("csb/lirra/UI/res/header_girl.csb");
    if (!csbNode) {
        return false;
    }
    addChild(csbNode);
    setContentSize(csbNode->getContentSize());
    loadingBar = csbNode->getChildByPath<engine::LoadingBar>("//bar");
    particleBar = csbNode->getChildByPath<engine::ParticleSystem>("//particle_succes");
    if (particleBar) {
        // Held still until showParticleSuccess() restarts it.
        particleBar->stopSystem();
    }
    centerHeart = csbNode->getChildByPath("//hart_01");
    return true;
}

void HeaderGauge::setPercent(float percent) {
    float shown = percent;
    // A percent of 40 shows as 20 in the first half, as 70 in the second and as 40 for other
    // types.
    switch (guageType) {
    case GameData::kGuageTypeFirstHalf:
        shown = percent / 2;
        break;
    case GameData::kGuageTypeSecondHalf:
        shown = 50 + percent / 2;
        break;
    default:
        if (centerHeart) {
            centerHeart->setVisible(false);
        }
        break;
    }
    if (loadingBar) {
        loadingBar->setPercent(shown);
    }
}

void HeaderGauge::showParticleSuccess() {
    if (particleBar) {
        particleBar->resetSystem();
    }
}
