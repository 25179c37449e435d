#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new (std::nothrow) CallFunc();
    if (action) {
        action->function_ = std::move(function);
        action->autorelease();
    }
    return action;
}

void CallFunc::update(float) {
    if (function_) {
        // A copy: the callable may drop the last reference to this action.
        auto function = function_;
        function();
    }
}

} // namespace engine
