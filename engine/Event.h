#pragma once

namespace engine {

class Node;

// What a listener receives besides the touch: the node the listener is attached to, and a way to stop
// the event from reaching the listeners after this one.
class Event {
public:
    enum class Type { Touch, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

} // namespace engine
