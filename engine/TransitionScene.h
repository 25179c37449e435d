#pragma once

#include "engine/Scene.h"

namespace engine {

// A scene that stands between the outgoing and the incoming scene. Both are on the stage while it runs;
// hooks go: outgoing exit-transition-start, incoming enter, ... finish(), and on the next frame outgoing
// exit, incoming entry-transition-finished, and the incoming scene is the running one. The base never
// finishes by itself: subclasses (or the game) call finish(). Touches are off meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    bool initWithDuration(float duration, Scene* scene);

    void finish();
    void hideOutShowIn();
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinishing() const { return finishing_; }
    // Another scene replaces the transition before it hands over: the incoming scene then leaves the
    // stage (and is cleaned up) with the transition instead of finishing its entry. The Director calls it.
    void abandon() { abandoned_ = true; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene() = default;

private:
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    bool finishing_ = false;
    bool abandoned_ = false;
};

} // namespace engine
