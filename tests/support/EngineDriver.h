#pragma once

#include "engine/Node.h"
#include "engine/Vec2.h"

#include <ctime>
#include <string>

namespace engine {
class Scene;
}

// Drives the engine the way a player and the clock would: a fresh Director with a chosen window, whole
// frames of 1/30 s, taps and drags on nodes found by path, and the device clock.
class EngineDriver {
public:
    static constexpr float kFrame = 1.0f / 30;
    // 2017-12-01 12:00:00 in Tokyo.
    static constexpr std::time_t kDefaultNow = 1512097200;

    // Resets the Director; a window of this size in pixels with the 640 x 1136 fixed-height design, the
    // 1/30 s frame interval, and the device clock fixed at kDefaultNow.
    explicit EngineDriver(float windowWidth = 640, float windowHeight = 1136);
    // Shuts down.
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    void setWindowSize(float width, float height);
    // Leaves the running scene and resets the Director; the device clock goes back to real time.
    void shutdown();

    // Runs the scene (or replaces the running one) and steps one frame so it is on the stage.
    void runScene(engine::Scene* scene);
    void frames(int count);
    // Whole frames: seconds * 30 rounded to the nearest frame.
    void runFor(double seconds);

    // The device clock follows the frames in whole seconds (on by default), so "now" and the timers agree.
    void setClockFollowsFrames(bool follow) { clockFollows_ = follow; }
    void setNow(std::time_t seconds);
    void advanceClock(std::time_t seconds);
    std::time_t now() const;

    // Found from the running scene (during a transition: the incoming, then the outgoing scene) by the
    // engine's path search ("name", "a/b", "//name").
    engine::Node* find(const std::string& path) const;
    template <class T> T* find(const std::string& path) const { return dynamic_cast<T*>(find(path)); }

    // Began at the node's centre and ended there at once; false (and nothing sent) when there is no node.
    bool tap(const std::string& path);
    void tapAt(const engine::Vec2& point);
    // A held touch: returns its id (0 when there is no node).
    int press(const std::string& path);
    int pressAt(const engine::Vec2& point);
    void moveTo(int touchId, const engine::Vec2& point);
    void moveBy(int touchId, const engine::Vec2& delta);
    // Ended where the touch is now.
    void release(int touchId);
    // Moved far off every node, then ended there: widgets see a cancel.
    void releaseOutside(int touchId);
    void cancel(int touchId);

private:
    int nextTouchId_ = 1;
    bool clockFollows_ = true;
    std::time_t clockBase_ = kDefaultNow;
    double clockElapsed_ = 0;
};
