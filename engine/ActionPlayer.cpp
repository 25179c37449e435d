/*
 * Holds one retained root node per layout file and runs that file's animations on it. registerTree
 * supplies the root; playActionByName finds it, builds a timeline action from the cached layout
 * and runs it under the player's tag, by which it is later replaced or stopped. Both first or
 * finally prune roots that have no other holder.
 */
#include "engine/ActionPlayer.h"

#include "engine/LayoutFileCache.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TimelineAction.h"

namespace engine {

namespace {
// Marks the actions this player runs, so a new play replaces only its own.
constexpr int kPlayerActionTag = 0x4c50;
} // namespace

ActionPlayer* ActionPlayer::getInstance() {
    // Never destroyed: the trees it holds are reference counted and may outlive static destruction.
    static ActionPlayer* player = new ActionPlayer();
    return player;
}

void ActionPlayer::prune() {
    for (auto it = roots_.begin(); it != roots_.end();) {
        // A count of 1 means only the player's own reference is left.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
}

void ActionPlayer::registerTree(const std::string& file, Node* root) {
    if (!root) {
        return;
    }
    // Retained before the old root is released, so registering the same root again cannot destroy
    // it in between.
    root->retain();
    auto it = roots_.find(file);
    if (it != roots_.end()) {
        it->second->release();
        it->second = root;
    } else {
        roots_[file] = root;
    }
    prune();
}

TimelineAction* ActionPlayer::playActionByName(const std::string& file, const std::string& animationName) {
    prune();
    auto it = roots_.find(file);
    if (it == roots_.end()) {
        Log::print(LogPriority::Warn, "ActionPlayer", "no tree of %s to play \"%s\" on", file.c_str(),
                   animationName.c_str());
        return nullptr;
    }
    TimelineAction* action = TimelineAction::create(LayoutFileCache::getInstance()->load(file));
    // Checked before anything is stopped, so a failed request leaves the current animation
    // running.
    if (!action || !action->isAnimationInfoExists(animationName)) {
        Log::print(LogPriority::Warn, "ActionPlayer", "%s has no animation \"%s\"", file.c_str(),
                   animationName.c_str());
        return nullptr;
    }
    Node* root = it->second;
    root->stopAllActionsByTag(kPlayerActionTag);
    // Without the tag, neither the next play nor stopActionByName would find this action.
    action->setTag(kPlayerActionTag);
    root->runAction(action);
    action->play(animationName, false);
    return action;
}

void ActionPlayer::stopActionByName(const std::string& file) {
    auto it = roots_.find(file);
    if (it != roots_.end()) {
        it->second->stopAllActionsByTag(kPlayerActionTag);
    }
}

void ActionPlayer::releaseTrees() {
    for (auto& entry : roots_) {
        entry.second->release();
    }
    roots_.clear();
}

} // namespace engine
