/*
 * Makes autoreleased fades: the caller owns no reference and must retain one to keep it.
 */
#include "engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new (std::nothrow) FadeOut();
    if (!action) {
        return nullptr;
    }
    action->initWithOpacity(duration, 0);
    action->autorelease();
    return action;
}

} // namespace engine
