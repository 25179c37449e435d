#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Record* ActionManager::findRecord(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_LOG_FAILURE();
        return;
    }
    Record* record = findRecord(target);
    if (!record) {
        auto fresh = std::make_unique<Record>();
        fresh->target = target;
        fresh->paused = paused;
        fresh->resumedPass = updating_ ? pass_ : 0;
        record = fresh.get();
        records_.push_back(std::move(fresh));
        byTarget_[target] = record;
    }
    action->retain();
    action->setManagerPass(updating_ ? pass_ : 0);
    record->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Record* record, size_t index) {
    Action* action = record->actions[index];
    if (!action) {
        return;
    }
    // The slot empties before stop() runs, so nothing can remove the action twice.
    record->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getOriginalTarget()) {
        return;
    }
    Record* record = findRecord(action->getOriginalTarget());
    if (!record) {
        return;
    }
    auto it = std::find(record->actions.begin(), record->actions.end(), action);
    if (it != record->actions.end()) {
        removeAt(record, static_cast<size_t>(it - record->actions.begin()));
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Record* record = findRecord(target);
    if (!record) {
        return;
    }
    for (size_t i = 0; i < record->actions.size(); ++i) {
        if (record->actions[i] && record->actions[i]->getTag() == tag) {
            removeAt(record, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Record* record = findRecord(target);
    if (!record) {
        return;
    }
    for (size_t i = 0; i < record->actions.size(); ++i) {
        if (record->actions[i] && record->actions[i]->getTag() == tag) {
            removeAt(record, i);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Record* record = findRecord(target);
    if (!record) {
        return;
    }
    record->dead = true;
    byTarget_.erase(target);
    for (size_t i = 0; i < record->actions.size(); ++i) {
        removeAt(record, i);
    }
    compact();
}

void ActionManager::removeAllActions() {
    std::vector<const Node*> targets;
    for (auto& record : records_) {
        if (!record->dead) {
            targets.push_back(record->target);
        }
    }
    for (const Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Record* record = findRecord(target);
    if (!record) {
        return nullptr;
    }
    for (Action* action : record->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Record* record = findRecord(target);
    if (!record) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(record->actions.begin(), record->actions.end(),
                                             [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (auto& record : records_) {
        if (!record->dead) {
            count += getNumberOfRunningActionsInTarget(record->target);
        }
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Record* record = findRecord(target)) {
        record->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Record* record = findRecord(target)) {
        if (record->paused) {
            record->paused = false;
            record->resumedPass = updating_ ? pass_ : 0;
        }
    }
}

void ActionManager::update(float dt) {
    if (updating_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    updating_ = true;
    ++pass_;
    for (size_t r = 0; r < records_.size(); ++r) {
        Record* record = records_[r].get();
        if (record->dead || record->paused || record->resumedPass == pass_) {
            continue;
        }
        Node* target = record->target;
        target->retain();
        for (size_t i = 0; i < record->actions.size(); ++i) {
            Action* action = record->actions[i];
            if (!action || action->managerPass() == pass_) {
                continue;
            }
            action->retain();
            action->step(dt);
            // The step may have removed the action, or the whole target.
            if (record->actions[i] == action && action->isDone()) {
                removeAt(record, i);
            }
            action->release();
            if (record->dead || record->paused) {
                break;
            }
        }
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (updating_) {
        return;
    }
    for (auto& record : records_) {
        auto& actions = record->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (!record->dead && actions.empty()) {
            record->dead = true;
            byTarget_.erase(record->target);
        }
    }
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->dead; }),
                   records_.end());
}

} // namespace engine
