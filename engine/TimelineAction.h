#pragma once

#include "engine/Action.h"
#include "engine/LayoutFile.h"
#include "engine/Timeline.h"
#include "engine/TimelinePlayback.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A layout file's timeline run as an action on a node tree: the file's own tree or another with the same
// node names. Each track's node is looked up by name from the tree's root whenever a frame lands (the
// root itself for an empty name or its own name), so a node removed meanwhile is simply skipped.
//
// It never finishes by itself; stopping the node's actions stops it (isPlaying is then false). Playing,
// going to frames and the last-frame callable follow TimelinePlayback; playing before the action runs
// is kept and shows once it does.
class TimelineAction : public Action {
public:
    using AnimationInfo = Timeline::Animation;

    // Null (logged) for a null file.
    static TimelineAction* create(std::shared_ptr<const LayoutFile> file);
    // A new action over the same file, not playing.
    TimelineAction* clone() const;

    bool play(const std::string& animationName, bool loop);
    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playback_.pause(); }
    void resume() { playback_.resume(); }
    bool isPlaying() const { return playback_.isPlaying(); }

    void setTimeSpeed(float speed) { playback_.setTimeSpeed(speed); }
    float getTimeSpeed() const { return playback_.getTimeSpeed(); }

    bool isAnimationInfoExists(const std::string& name) const { return timeline().hasAnimation(name); }
    // An empty name and frames 0 when there is no such animation.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    int getStartFrame() const { return playback_.getStartFrame(); }
    int getEndFrame() const { return playback_.getEndFrame(); }
    int getCurrentFrame() const { return playback_.getCurrentFrame(); }
    int getDuration() const { return playback_.duration(); }

    // Runs once per played range (each pass when looping); each play clears it.
    void setLastFrameCallFunc(std::function<void()> callable) {
        playback_.setLastFrameCallFunc(std::move(callable));
    }
    void clearLastFrameCallFunc() { playback_.clearLastFrameCallFunc(); }
    void setFrameEventCallFunc(std::function<void(const std::string& name, int frame)> callable) {
        onEvent_ = std::move(callable);
    }

    const LayoutFile& getFile() const { return *file_; }
    const Timeline& timeline() const { return file_->timeline(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }

private:
    TimelineAction() = default;
    void apply(int frame);
    Node* findTrackNode(const std::string& name) const;

    std::shared_ptr<const LayoutFile> file_;
    TimelinePlayback playback_;
    std::function<void(const std::string&, int)> onEvent_;
    bool placed_ = false; // something was played or paused on: show it when the action starts
};

} // namespace engine
