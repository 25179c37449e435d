#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something a node runs over time. The action manager calls startWithTarget once, then step(dt) every
// frame until isDone(), then stop(). stop() also runs when the node's actions are stopped; a stopped
// action has no target, which is how composite actions notice that a callable stopped them.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress from 0 to 1.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

} // namespace engine
