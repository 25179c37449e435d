#include "engine/Show.h"

#include "engine/Node.h"

namespace engine {

Show* Show::create() {
    Show* action = new (std::nothrow) Show();
    if (action) {
        action->autorelease();
    }
    return action;
}

void Show::update(float) {
    target_->setVisible(true);
}

} // namespace engine
