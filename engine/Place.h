#pragma once

#include "engine/ActionInstant.h"
#include "engine/Vec2.h"

namespace engine {

// Sets the node's position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void update(float progress) override;

protected:
    Place() = default;

private:
    Vec2 position_;
};

} // namespace engine
