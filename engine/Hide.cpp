/*
 * Switches the target's visibility off in update, whatever the time passed in; without a target
 * nothing happens.
 */
#include "engine/Hide.h"

#include "engine/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new (std::nothrow) Hide();
    if (action) {
        action->autorelease();
    }
    return action;
}

void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

} // namespace engine
