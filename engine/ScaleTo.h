#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the node to a uniform scale, or to separate X and Y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo() = default;

private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

} // namespace engine
