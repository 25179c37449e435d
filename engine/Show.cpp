/*
 * Makes the target node visible whenever it is updated, and does nothing without a target.
 */
#include "engine/Show.h"

#include "engine/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new (std::nothrow) Show();
    if (action) {
        action->autorelease();
    }
    return action;
}

void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

} // namespace engine
