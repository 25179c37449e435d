#pragma once

#include "engine/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the node's opacity to a value (0-255) from what it is when the action starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

} // namespace engine
