#pragma once

#include "engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// Base of touch and custom listeners. A listener is attached either to a node (scene-graph priority: the
// node drawn on top hears first, and only while the node is on the stage; it goes when the node is
// destroyed) or to a fixed priority (lower numbers hear first; negative ones before the scene graph,
// positive ones after).
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

} // namespace engine
