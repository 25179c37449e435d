#pragma once

#include "engine/Color3B.h"
#include "engine/TransitionScene.h"

namespace engine {

// A plain fade: a colour layer covers the outgoing scene over half the duration, the scenes swap, and
// the layer uncovers the incoming scene over the other half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    void onEnter() override;
    void onExit() override;
    Node* getCoverLayer() const { return cover_; }

private:
    TransitionFade() = default;
    Color3B color_;
    Node* cover_ = nullptr;
};

} // namespace engine
