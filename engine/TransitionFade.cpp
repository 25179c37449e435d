/*
 * Fades a coloured cover in and out over the stage with one action sequence that also drives the
 * scene change. At the midpoint, under the full cover, the sequence swaps which scene is visible,
 * and at the end it calls finish() to hand over. A duration of 1 gives two halves of 0.5 seconds.
 */
#include "engine/TransitionFade.h"

#include "engine/CallFunc.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Sequence.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionFade();
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->color_ = color;
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // Hidden only after the base has entered it, so it is on the stage but unseen until the
    // midpoint swap.
    getInScene()->setVisible(false);
    cover_ = Node::create();
    cover_->setContentSize(getContentSize());
    cover_->setColor(color_);
    cover_->setOpacity(0);
    addChild(cover_, 1, "TransitionFade::cover");
    float half = getDuration() / 2;
    cover_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this]() { hideOutShowIn(); }),
                                       FadeOut::create(half), CallFunc::create([this]() { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (cover_) {
        cover_->removeFromParent();
        // The raw pointer doesn't keep the node alive, so it is dropped once the parent lets go of
        // it.
        cover_ = nullptr;
    }
}

} // namespace engine
