#pragma once

#include "engine/Scene.h"

#include <functional>

namespace engine {

// A scene that stands between the running scene and the next one. While it runs, both scenes are on the
// stage (drawn under the transition's own children) and touches are not delivered. The base does nothing
// over time: a subclass, or the game, calls finish() when its effect is done.
//
// Hooks: when the transition takes the stage, the outgoing scene's exit-transition-start, then the
// incoming scene's enter. When it hands over (the frame after finish()): the outgoing scene's exit and
// clean-up, then the incoming scene's entry-transition-finished. The incoming scene is not entered again.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    // The outgoing scene is the running scene at this call.
    virtual bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;
    std::string getTypeName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    // Shows the incoming scene, hides the outgoing one and hands the stage to the incoming scene when the
    // frame ends. A second call does nothing.
    virtual void finish();

    // Which of the two scenes is drawn over the other (and takes touches first once delivered).
    void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }
    bool isInSceneOnTop() const { return inSceneOnTop_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(const std::function<void(Node*)>& visitor, bool includeHidden = false) override;

protected:
    TransitionScene() = default;

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;

private:
    friend class Director;
    // Replaced by another scene before handing over: the incoming scene leaves with it.
    void abandon() { abandoned_ = true; }

    bool finished_ = false;
    bool abandoned_ = false;
    bool blockingTouches_ = false;
    bool inSceneOnTop_ = true;
};

} // namespace engine
