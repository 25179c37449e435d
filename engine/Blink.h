#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node's visibility off and on a number of times over the duration; the node's visibility
// from before the blink comes back when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink() = default;
    int blinks_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine
