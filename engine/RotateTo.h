#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Rotates the node to an angle in degrees (clockwise), the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

} // namespace engine
