#pragma once

#include "engine/ActionInstant.h"
#include "engine/Vec2.h"

namespace engine {

// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

private:
    Place() = default;
    Vec2 position_;
};

} // namespace engine
