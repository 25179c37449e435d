#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, as the first per-frame update of the scheduler. It
// holds a reference to each action, not to the nodes; a node is kept alive for the length of its own
// action's step, so a step may remove its node (RemoveSelf, a callback that closes a popup).
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target now (its start values are read here).
    void addAction(Action* action, Node* target, bool paused);
    // Removing stops the action.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Record {
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
        uint64_t resumedPass = 0;
        std::vector<Action*> actions;
    };

    Record* findRecord(const Node* target) const;
    void removeAt(Record* record, size_t index);
    void compact();

    std::unordered_map<const Node*, Record*> byTarget_;
    std::vector<std::unique_ptr<Record>> records_;
    uint64_t pass_ = 1;
    bool updating_ = false;
};

} // namespace engine
