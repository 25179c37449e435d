#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the node to a uniform scale, or to separate X and Y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo() = default;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

} // namespace engine
