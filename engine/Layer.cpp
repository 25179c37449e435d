/*
 * Sizes a layer to the window once the base init succeeds.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
