#pragma once

#include "Element/Main/AbstractThrowAction.h"

// A straight flight that starts slowly and hits fast.
class SimpleThrow : public AbstractThrowAction {
public:
    // Autoreleased.
    static SimpleThrow* create(engine::Director* director);

    engine::FiniteTimeAction* throwAction(float duration, const engine::Vec2& from,
                                          const engine::Vec2& to) override;

protected:
    explicit SimpleThrow(engine::Director* director) : AbstractThrowAction(director) {}
};
