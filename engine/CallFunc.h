#pragma once

#include "engine/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once. The call may remove or destroy the node the action runs on.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    CallFunc* clone() const override { return create(function_); }
    void update(float progress) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
};

} // namespace engine
