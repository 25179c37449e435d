#pragma once

#include <map>
#include <string>

namespace engine {

class Node;
class TimelineAction;

// Plays a named animation of a layout file by the file's name alone: on the tree last built from that
// file, which the layout loader registers. A registered tree that nothing but the player still holds is
// let go at the next registration or play.
class ActionPlayer {
public:
    static ActionPlayer* getInstance();

    void registerTree(const std::string& file, Node* root);
    // Plays once on that file's tree, replacing what this player ran there before; null (logged) when no
    // tree of that file is alive or the file has no such animation.
    TimelineAction* playActionByName(const std::string& file, const std::string& animationName);
    // Stops what playActionByName runs on the file's tree.
    void stopActionByName(const std::string& file);
    // Lets every tree go.
    void releaseTrees();
    size_t treeCount() const { return roots_.size(); }

private:
    ActionPlayer() = default;
    void prune();

    std::map<std::string, Node*> roots_; // retained
};

} // namespace engine
