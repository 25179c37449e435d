/*
 * Stores animations, tracks and events, and works out a track's value at a given frame. Keyframes
 * are sorted when their track is added and events are inserted in frame order; sampling relies on
 * the sorted keyframes for its end checks and its binary search. One name table serves both
 * directions of the property conversion.
 */
#include "engine/Timeline.h"

#include <algorithm>

namespace engine {
namespace {

struct PropertyName {
    Timeline::Property property;
    const char* name;
};

const PropertyName kPropertyNames[] = {
    {Timeline::Property::Position, "position"}, {Timeline::Property::Scale, "scale"},
    {Timeline::Property::Rotation, "rotation"}, {Timeline::Property::Opacity, "opacity"},
    {Timeline::Property::Visible, "visible"},   {Timeline::Property::Color, "color"},
};

} // namespace

void Timeline::addAnimation(const Animation& animation) {
    animations_.push_back(animation);
}

void Timeline::addTrack(Track track) {
    // Stable, so keyframes on the same frame keep their given order; between the track's ends,
    // sample() takes the last of them.
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    tracks_.push_back(std::move(track));
}

void Timeline::addEvent(const Event& event) {
    // upper_bound puts an event after those already on its frame, so events sharing a frame stay
    // in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.frame,
                               [](int frame, const Event& e) { return frame < e.frame; });
    events_.insert(at, event);
}

bool Timeline::hasAnimation(const std::string& name) const {
    return animation(name) != nullptr;
}

const Timeline::Animation* Timeline::animation(const std::string& name) const {
    for (const auto& a : animations_) {
        if (a.name == name) {
            // Points into animations_, so a later addAnimation can leave it dangling. The first of
            // several equal names wins.
            return &a;
        }
    }
    return nullptr;
}

bool Timeline::sample(const Track& track, int frame, Value& out) {
    const auto& frames = track.frames;
    if (frames.empty()) {
        return false;
    }
    if (frame <= frames.front().frame) {
        out = frames.front().value;
        return true;
    }
    if (frame >= frames.back().frame) {
        out = frames.back().value;
        return true;
    }
    // The frame is now strictly between the first and last keyframes, so next is never begin or
    // end and next - 1 exists.
    auto next = std::upper_bound(frames.begin(), frames.end(), frame,
                                 [](int f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (!a.tween || track.property == Property::Visible || b.frame == a.frame) {
        out = a.value;
        return true;
    }
    // With keyframes at 10 and 20 holding 0 and 100, frame 15 gives t = 0.5 and a value of 50.
    const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    }
    return true;
}

const char* Timeline::propertyName(Property property) {
    for (const auto& p : kPropertyNames) {
        if (p.property == property) {
            return p.name;
        }
    }
    return "";
}

bool Timeline::propertyFromName(const std::string& name, Property& out) {
    for (const auto& p : kPropertyNames) {
        if (name == p.name) {
            out = p.property;
            return true;
        }
    }
    return false;
}

} // namespace engine
