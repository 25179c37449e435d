/*
 * Shows part of a sprite by clipping its drawing to a sector sized by the percentage. The timer
 * holds one reference to the sprite from create until its destructor, and takes the sprite's size
 * once, at creation.
 */
#include "engine/ProgressTimer.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        Log::print(LogPriority::Error, "engine progress", "no progress timer without a sprite");
        return nullptr;
    }
    ProgressTimer* timer = new (std::nothrow) ProgressTimer();
    if (!timer || !timer->init()) {
        delete timer;
        return nullptr;
    }
    timer->sprite_ = sprite;
    sprite->retain();
    timer->setContentSize(sprite->getContentSize());
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) {
        sprite_->release();
    }
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN needs its own case because clamp would let it through.
    percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw(Canvas& canvas, float opacity) const {
    if (!sprite_ || percentage_ <= 0) {
        return;
    }
    const Size& size = getContentSize();
    // A radius that reaches the corners, so a full ring shows the whole picture.
    const float radius = std::hypot(size.width, size.height) / 2 + 1;
    canvas.pushClipSector(size.width / 2, size.height / 2, radius, percentage_ / 100.0f);
    // The sprite is no child, so no tree walk applies its own opacity; it is multiplied in here.
    // At 25 percent the sector is 0.25 of a full turn.
    sprite_->draw(canvas, opacity * sprite_->getOpacity() / 255.0f);
    canvas.popClip();
}

} // namespace engine
