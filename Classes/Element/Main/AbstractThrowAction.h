#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class Director;
class FiniteTimeAction;
class Node;
} // namespace engine

// How the heart flies to the home character: one strategy builds the action that moves it.
class AbstractThrowAction : public engine::Ref {
public:
    explicit AbstractThrowAction(engine::Director* director) : director(director) {}

    virtual engine::FiniteTimeAction* throwAction(float duration, const engine::Vec2& from,
                                                  const engine::Vec2& to) = 0;

    engine::Director* getDirector() const { return director; }
    engine::Node* getTarget() const { return target; }
    void setTarget(engine::Node* node) { target = node; }

protected:
    engine::Director* director = nullptr;
    engine::Node* target = nullptr;
};
