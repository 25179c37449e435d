#pragma once

#include "engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// The base of listeners. A listener is registered either with a node (scene-graph priority: it hears
// events while the node is on the stage, ordered by the node's place in the draw order, topmost first,
// and it is removed when the node dies) or with a fixed priority (lower first; below 0 before every
// scene-graph listener, above 0 after them).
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
