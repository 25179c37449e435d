#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

// The timeline of a layout file, as data: frames at 60 per second, named animations (start and end frame),
// property tracks bound to nodes by name, and frame events. It knows no node; the timeline action applies
// sampled values to a tree.
class Timeline {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    enum class Property { Position, Scale, Rotation, Opacity, Visible, Color };

    // Up to four numbers: position and scale use x, y; rotation and opacity v[0]; visibility v[0] != 0;
    // colour r, g, b.
    using Value = std::array<float, 4>;

    struct Keyframe {
        int frame = 0;
        Value value{};
        // False holds the value until the next keyframe; visibility always holds.
        bool tween = true;
    };

    struct Track {
        std::string node; // name of the target node; empty for the root
        Property property = Property::Position;
        std::vector<Keyframe> frames; // sorted by frame
    };

    struct Animation {
        std::string name;
        int start = 0;
        int end = 0;
    };

    struct Event {
        int frame = 0;
        std::string name;
    };

    int duration() const { return duration_; }
    void setDuration(int lastFrame) { duration_ = lastFrame; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void addAnimation(const Animation& animation);
    void addTrack(Track track);
    void addEvent(const Event& event);

    const std::vector<Animation>& animations() const { return animations_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }

    bool hasAnimation(const std::string& name) const;
    // Null when there is no animation of that name.
    const Animation* animation(const std::string& name) const;

    // The track's value at a frame: before the first keyframe its value, after the last the last's,
    // linear in between unless the earlier keyframe holds. False for a track without keyframes.
    static bool sample(const Track& track, int frame, Value& out);

    static const char* propertyName(Property property);
    // False for an unknown name.
    static bool propertyFromName(const std::string& name, Property& out);

private:
    int duration_ = 0;
    float speed_ = 1.0f;
    std::vector<Animation> animations_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

} // namespace engine
