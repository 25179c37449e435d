/*
 * Creates autoreleased throw strategies and builds their flight as one relative move with a
 * quartic ease-in.
 */
#include "Element/Main/SimpleThrow.h"

#include "engine/EaseQuarticIn.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"

#include <new>

SimpleThrow* SimpleThrow::create(engine::Director* director) {
    SimpleThrow* strategy = new (std::nothrow) SimpleThrow(director);
    if (strategy) {
        strategy->autorelease();
    }
    return strategy;
}

// Only the offset is used: from (10, 20) to (110, 70) moves by (100, 50). The node must already
// stand at the starting point, or it lands elsewhere.
engine::FiniteTimeAction* SimpleThrow::throwAction(float duration, const engine::Vec2& from,
                                                   const engine::Vec2& to) {
    return engine::Sequence::create(
        engine::EaseQuarticIn::create(engine::MoveBy::create(duration, to - from)));
}
