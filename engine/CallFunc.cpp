#include "engine/CallFunc.h"

#include "engine/Log.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    if (!function) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    CallFunc* action = new (std::nothrow) CallFunc();
    if (!action) {
        return nullptr;
    }
    action->function_ = function;
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    // A copy: the call may release this action (its node cleaned up) while it runs.
    std::function<void()> function = function_;
    function();
}

} // namespace engine
