/*
 * Takes the target out of its parent on every update, and does nothing once the action has no
 * target.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) {
        action->cleanup_ = cleanup;
        action->autorelease();
    }
    return action;
}

void RemoveSelf::update(float) {
    if (target_) {
        target_->removeFromParentAndCleanup(cleanup_);
    }
}

} // namespace engine
