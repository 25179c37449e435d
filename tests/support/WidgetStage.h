#pragma once

#include "engine/Vec2.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// A fresh Director with a 640 x 1136 window and a running scene, stepped in frames of 1/30 s, and single
// touches fed to the event dispatcher in design points.
class WidgetStage {
public:
    static constexpr float kFrame = 1.0f / 30;

    explicit WidgetStage(float width = 640, float height = 1136);
    ~WidgetStage();
    WidgetStage(const WidgetStage&) = delete;
    WidgetStage& operator=(const WidgetStage&) = delete;

    engine::Scene* scene() const { return scene_; }
    // Adds the node to the scene.
    void add(engine::Node* node);
    void frames(int count);
    void runFor(double seconds);

    void down(const engine::Vec2& point, int id = 1);
    void move(const engine::Vec2& point, int id = 1);
    void up(const engine::Vec2& point, int id = 1);
    void tap(const engine::Vec2& point);
    // A tap at the node's centre on the stage.
    void tap(const engine::Node* node);
    // Down at from, then in steps to to, then up there.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 5);

private:
    engine::Scene* scene_ = nullptr;
};
