#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits. Stopping the node's actions drops the wait and whatever was to follow it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    DelayTime() = default;
};

} // namespace engine
