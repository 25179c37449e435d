#include "engine/MenuItem.h"

namespace engine {

void MenuItem::activate() {
    if (enabled_ && callback_) {
        retain(); // the callable may end the menu
        auto callable = callback_;
        callable(this);
        release();
    }
}

} // namespace engine
