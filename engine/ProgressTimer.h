#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite;

// A radial countdown ring: its sprite shown over a pie slice that grows clockwise from 12 o'clock with the
// percentage. The sprite is held, not added as a child; the timer takes the sprite's size.
class ProgressTimer : public Node {
public:
    // Null (logged) for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    Sprite* getSprite() const { return sprite_; }
    // Kept within 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "ProgressTimer"; }

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
};

} // namespace engine
