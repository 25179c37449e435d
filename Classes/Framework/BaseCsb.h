#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class TimelineAction;
}

// The older layout-file node: one layout and its timeline, whose plays start on the next engine-thread
// pass rather than at once.
class BaseCsb : public engine::Node, public ButtonVaniAdapter<int> {
public:
    ENGINE_CREATE_FUNC(BaseCsb)

    // False when the layout can't be loaded.
    bool init() override;

    // No reference is taken: the node must live in the tree.
    virtual void setCsb(engine::Node* node) { csb = node; }
    // Queued for the engine thread's next pass; the node is kept alive until then.
    virtual void playAnimation(const std::string& name, bool loop, std::function<void()> onEnd);

    // Made on first use from the layout file and run on the layout under actionTag; null without a layout.
    engine::TimelineAction* getActionTimeline();
    void playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onEnd);
    void stopAnimation();
    bool isPlayingAnimation();
    void setActionTimeSpeed(float speed);
    float getActionTimeSpeed();
    void gotoFrameAndPause(int frame);

    const std::string& getCsbFile() const { return csbFile; }
    engine::Node* getCsb() const { return csb; }

protected:
    BaseCsb() = default;

    std::string csbFile;
    engine::Node* csb = nullptr;
    int actionTag = 1000;
};
