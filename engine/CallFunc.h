#pragma once

#include "engine/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a callable once. The node it runs on may be removed or destroyed by that callable.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    CallFunc() = default;
    std::function<void()> function_;
};

} // namespace engine
