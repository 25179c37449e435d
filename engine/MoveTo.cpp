#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* action = new (std::nothrow) MoveTo();
    if (!action) {
        return nullptr;
    }
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float progress) {
    // The end is set exactly, not as start + delta, so a finished move lands on its position.
    target_->setPosition(progress >= 1.0f ? end_ : start_ + delta_ * progress);
}

} // namespace engine
