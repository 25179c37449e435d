#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* action = new (std::nothrow) RemoveSelf();
    if (!action) {
        return nullptr;
    }
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
