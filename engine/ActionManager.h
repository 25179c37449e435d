#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps the running actions of every node, in the order the nodes got their first action. The manager
// holds a reference to each action; the node is kept alive until the end of the frame while its actions
// step, so an action may remove or destroy its own node.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions; // null slots are removed actions, compacted after the step
        bool paused = false;
        bool removed = false;
    };

    Element* find(const Node* target) const;
    void removeSlot(Element* element, size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> lookup_;
    bool updating_ = false;
    bool dirty_ = false;
};

} // namespace engine
