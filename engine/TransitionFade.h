#pragma once

#include "engine/Color3B.h"
#include "engine/TransitionScene.h"

namespace engine {

class Node;

// A plain fade through a colour: over the first half of the duration a full-window overlay (child
// "fade") turns opaque over the outgoing scene; then the scenes swap; over the second half it clears
// from the incoming scene; then the transition finishes.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene) override;
    std::string getTypeName() const override { return "TransitionFade"; }

    void onEnter() override;
    Node* getOverlay() const { return overlay_; }

protected:
    TransitionFade() = default;

private:
    Color3B color_ = Color3B::BLACK;
    Node* overlay_ = nullptr;
};

} // namespace engine
