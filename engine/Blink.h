#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Toggles the node's visibility `times` times over the duration: each blink is hidden for its first half
// and shown for its second. When stopped, the node gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override { return create(duration_, times_); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Blink() = default;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine
