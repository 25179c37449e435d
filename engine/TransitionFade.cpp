#include "engine/TransitionFade.h"

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Sequence.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    TransitionFade* transition = new (std::nothrow) TransitionFade();
    if (transition) {
        transition->color_ = color;
    }
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    if (!TransitionScene::initWithDuration(duration, scene)) {
        return false;
    }
    overlay_ = Node::create();
    overlay_->setName("fade");
    overlay_->setContentSize(Director::getInstance()->getWinSize());
    overlay_->setColor(color_);
    overlay_->setOpacity(0);
    addChild(overlay_);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);
    float half = duration_ / 2.0f;
    overlay_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this]() {
                                             inScene_->setVisible(true);
                                             if (outScene_) {
                                                 outScene_->setVisible(false);
                                             }
                                         }),
                                         FadeOut::create(half), CallFunc::create([this]() { finish(); }),
                                         nullptr));
}

} // namespace engine
