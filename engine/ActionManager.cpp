/*
 * Keeps one element per node, holding that node's retained actions, and steps them in update.
 * Removal during a step only empties a slot or marks an element and sets dirty_, so the indices
 * and pointers that update is using stay valid. compact then drops the leftovers, right away for a
 * removal outside update and otherwise at the end of the pass. elements_ owns the elements and
 * lookup_ only points into it, so an element leaves lookup_ no later than it is destroyed.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = lookup_.find(target);
    return it == lookup_.end() ? nullptr : it->second;
}

// The paused argument counts only when the node has no element yet; otherwise the new action
// follows the node's current pause state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_LOG_FAILURE();
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        element = created.get();
        elements_.push_back(std::move(created));
        lookup_[target] = element;
    }
    // The manager's own reference, given back in removeSlot.
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element* element, size_t index) {
    Action* action = element->actions[index];
    if (!action) {
        return;
    }
    // Emptied before stop() runs, so a stop() that calls back into the manager finds the action
    // already gone and cannot release it twice.
    element->actions[index] = nullptr;
    // An action without a target has already been stopped, so it is only released.
    if (action->getTarget()) {
        action->stop();
    }
    action->release();
    dirty_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& element : elements_) {
        auto& list = element->actions;
        auto it = std::find(list.begin(), list.end(), action);
        if (it != list.end()) {
            removeSlot(element.get(), static_cast<size_t>(it - list.begin()));
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        // Slots emptied earlier in the same pass are still in the list, hence the null check.
        if (action && action->getTag() == tag) {
            removeSlot(element, i);
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeSlot(element, i);
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        removeSlot(element, i);
    }
    // The element is only marked, since update may be inside it. Its lookup_ entry goes at once,
    // so an action added to this node later in the same pass gets a new element.
    element->removed = true;
    dirty_ = true;
    lookup_.erase(target);
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    // The targets are copied first, because each removal outside update compacts elements_, which
    // would break a loop running over it.
    std::vector<Node*> targets;
    for (auto& element : elements_) {
        if (!element->removed) {
            targets.push_back(element->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) {
        return nullptr;
    }
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) {
        return 0;
    }
    // Slots awaiting compaction are not counted.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* a) { return a != nullptr; }));
}

// Does nothing for a node without an element; such a node's pause state comes in through
// addAction.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Walked by index because a step may append elements and reallocate the vector. The Element
    // objects themselves do not move.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* element = elements_[i].get();
        if (element->removed || element->paused) {
            continue;
        }
        Node* target = element->target;
        target->retain();
        // Actions added during this step wait for the next one.
        size_t count = element->actions.size();
        for (size_t j = 0; j < count && !element->removed && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) {
                continue;
            }
            // The step may remove this very action, and isDone() is still called on it afterwards.
            action->retain();
            action->step(dt);
            // If the step removed the action, its slot is null by now and must not be removed
            // again.
            if (element->actions[j] == action && action->isDone()) {
                removeSlot(element, j);
            }
            action->release();
        }
        // Balances the retain above only when the pool is cleared, so a node that lost its other
        // references during the step outlives this loop.
        target->autorelease();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    for (auto& element : elements_) {
        auto& list = element->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // Elements already marked are skipped: their lookup_ entry is gone, and the same node may
        // by now have a newer element under that key, which erasing would orphan.
        if (list.empty() && !element->removed) {
            element->removed = true;
            lookup_.erase(element->target);
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->removed; }),
                    elements_.end());
}

} // namespace engine
