#include "engine/Hide.h"

#include "engine/Node.h"

namespace engine {

Hide* Hide::create() {
    Hide* action = new (std::nothrow) Hide();
    if (action) {
        action->autorelease();
    }
    return action;
}

void Hide::update(float) {
    target_->setVisible(false);
}

} // namespace engine
