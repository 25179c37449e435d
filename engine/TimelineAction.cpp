/*
 * Connects a playback position to a node tree: each step advances the playback, which calls back
 * into apply() with the frame it landed on, and apply() samples every track and sets the result on
 * the node of that name. The action shares ownership of the layout file, because the playback
 * holds only a raw pointer to the file's timeline. Playing or seeking before there is a target
 * moves the playback but touches no node; the placed_ flag makes the start show that frame.
 */
#include "engine/TimelineAction.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <cmath>

namespace engine {

TimelineAction* TimelineAction::create(std::shared_ptr<const LayoutFile> file) {
    if (!file) {
        Log::print(LogPriority::Warn, "TimelineAction", "no layout file to take a timeline from");
        return nullptr;
    }
    auto* action = new (std::nothrow) TimelineAction();
    if (!action) {
        return nullptr;
    }
    action->file_ = std::move(file);
    action->playback_.setTimeline(&action->file_->timeline());
    // Capturing the bare pointer works because the playback is a member of the action and its
    // callables go with it; a retain here would be a cycle that keeps the action alive forever.
    action->playback_.setApplyFrame([action](int frame) { action->apply(frame); });
    action->playback_.setFrameEvent([action](const std::string& name, int frame) {
        if (action->onEvent_) {
            // Copied first, since the callable may set a different one while it runs, which would
            // destroy the function being executed.
            auto callable = action->onEvent_;
            callable(name, frame);
        }
    });
    action->autorelease();
    return action;
}

TimelineAction* TimelineAction::clone() const {
    // Only the file and the time speed carry over. The range, the position and the callables start
    // fresh, and create() alone would give the timeline's own speed.
    TimelineAction* copy = create(file_);
    if (copy) {
        copy->setTimeSpeed(getTimeSpeed());
    }
    return copy;
}

bool TimelineAction::play(const std::string& animationName, bool loop) {
    if (!playback_.play(animationName, loop)) {
        Log::print(LogPriority::Warn, "TimelineAction", "%s has no animation \"%s\"", file_->source().c_str(),
                   animationName.c_str());
        return false;
    }
    placed_ = true;
    return true;
}

void TimelineAction::gotoFrameAndPlay(int startFrame, bool loop) {
    placed_ = true;
    playback_.gotoFrameAndPlay(startFrame, loop);
}

void TimelineAction::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    placed_ = true;
    playback_.gotoFrameAndPlay(startFrame, endFrame, loop);
}

void TimelineAction::gotoFrameAndPause(int frame) {
    placed_ = true;
    playback_.gotoFrameAndPause(frame);
}

TimelineAction::AnimationInfo TimelineAction::getAnimationInfo(const std::string& name) const {
    const Timeline::Animation* found = timeline().animation(name);
    return found ? *found : AnimationInfo();
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Without an earlier play or goto the nodes keep the state they already have, instead of
    // jumping to frame 0.
    if (placed_) {
        apply(playback_.getCurrentFrame());
    }
}

void TimelineAction::stop() {
    // Pausing keeps the range and the position, so the current frame can still be read after the
    // stop.
    playback_.pause();
    Action::stop();
}

void TimelineAction::step(float dt) {
    // Time stands still without a target, so no frames or events pass unseen.
    if (target_) {
        playback_.step(dt);
    }
}

Node* TimelineAction::findTrackNode(const std::string& name) const {
    // The root is matched here because the path search below is for its descendants. This needs
    // target_ to be set, which apply() checks first.
    if (name.empty() || name == target_->getName()) {
        return target_;
    }
    return target_->getChildByPath("//" + name);
}

void TimelineAction::apply(int frame) {
    if (!target_) {
        return;
    }
    // Retained for the pass: a node's setter can't destroy it, but keep the root whatever happens.
    Node* root = target_;
    root->retain();
    for (const Timeline::Track& track : timeline().tracks()) {
        Timeline::Value v{};
        // A track without keyframes has no value, and skipping it leaves the node's property as it
        // was.
        if (!Timeline::sample(track, frame, v)) {
            continue;
        }
        Node* node = findTrackNode(track.node);
        if (!node) {
            continue;
        }
        switch (track.property) {
        case Timeline::Property::Position:
            node->setPosition(v[0], v[1]);
            break;
        case Timeline::Property::Scale:
            node->setScale(v[0], v[1]);
            break;
        case Timeline::Property::Rotation:
            node->setRotation(v[0]);
            break;
        case Timeline::Property::Opacity:
            // Clamped before the narrowing cast, which would otherwise wrap: 300 would become 44.
            // A value of 127.5 rounds to 128.
            node->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v[0], 0.0f), 255.0f))));
            break;
        case Timeline::Property::Visible:
            node->setVisible(v[0] != 0);
            break;
        case Timeline::Property::Color: {
            auto channel = [](float c) {
                return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(c, 0.0f), 255.0f)));
            };
            node->setColor(Color3B(channel(v[0]), channel(v[1]), channel(v[2])));
            break;
        }
        }
    }
    root->release();
}

} // namespace engine
