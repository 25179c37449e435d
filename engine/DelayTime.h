#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits. Run on its own or in a sequence; stopping the node's actions drops it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }
    void update(float) override {}

protected:
    DelayTime() = default;
};

} // namespace engine
