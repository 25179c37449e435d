#pragma once

#include "engine/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the node's opacity to a value from 0 to 255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

private:
    float start_ = 255;
    float end_ = 255;
};

} // namespace engine
