#pragma once

#include "Framework/ButtonVaniAdapter.h"
#include "engine/Node.h"
#include "engine/RefList.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class TimelineAction;
}

// A node that owns one layout file and plays the named animations of its timeline.
class DaskBaseCsb : public engine::Node, public ButtonVaniAdapter<int> {
public:
    ENGINE_CREATE_FUNC(DaskBaseCsb)
    ~DaskBaseCsb() override;

    // False when the layout can't be loaded.
    bool init() override;

    virtual void setCsb(engine::Node* node);
    virtual engine::Size getSize();
    virtual void playAnimation(const std::string& name, bool loop, std::function<void()> onEnd);
    virtual void gotoFrameAndPlay(int startFrame, int endFrame, bool loop, std::function<void()> onEnd);
    virtual void gotoFrameAndPause(int frame);
    virtual void gotoStartFrameAndPause(const std::string& name);
    virtual void gotoEndFrameAndPause(const std::string& name);
    virtual void pauseAction();
    virtual void resumeAction();
    virtual void addCsbNode();

    // Made on first use from the layout file and run on the layout under actionTag; null without a layout.
    engine::TimelineAction* getActionTimeline();
    void playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onEnd);
    void stopAnimation();
    bool isPlayingAnimation();
    void setActionTimeSpeed(float speed);
    float getActionTimeSpeed();

    // Calls back after a number of sixtieths of a second.
    void fireAfterFrameCount(int frames, std::function<void()> callback);
    void clearAllSpecificFrameEvents();

    const std::string& getCsbFile() const { return csbFile; }
    engine::Node* getCsbNode() const { return csbNode; }

protected:
    DaskBaseCsb() = default;

    std::string csbFile;
    engine::Node* csbNode = nullptr;
    int actionTag = 1000;
    engine::RefList<engine::Ref> retainedNodes;
    int frameEventCount = 0;
    std::map<std::string, int> frameEvents;
};
