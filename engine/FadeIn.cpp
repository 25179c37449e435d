/*
 * Allocates the fade without throwing, so callers must expect null, and returns it already
 * autoreleased.
 */
#include "engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new (std::nothrow) FadeIn();
    if (!action) {
        return nullptr;
    }
    action->initWithOpacity(duration, 255);
    action->autorelease();
    return action;
}

} // namespace engine
