#pragma once

#include "engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Something that changes a node over time. The ActionManager steps it once per frame while its node is
// on the stage; an action run during a frame makes its first progress on the next frame, by that
// frame's full dt.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Safe to call twice; after it the action has no target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float progress);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The ActionManager's frame stamp, so actions added during a frame wait for the next one.
    uint64_t managerPass() const { return managerPass_; }
    void setManagerPass(uint64_t pass) { managerPass_ = pass; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
    uint64_t managerPass_ = 0;
};

} // namespace engine
