#pragma once

#include <string>

namespace engine {

class Node;
class NodeDescription;
class TimelineAction;

// Builds node trees from layout files found through the search paths (assets/README.md has the schema):
// every node type of the schema becomes its engine node, and a file node loads its file's tree in its
// place under its own name and placement. A missing or refused file logs and gives null; a missing
// nested file or particle file logs and leaves an empty node of that name, so the rest still builds.
class LayoutLoader {
public:
    // The tree, registered with the action player under the file's name.
    static Node* createNode(const std::string& filename);
    // The file's timeline as an action, not yet running; null (logged) when the file can't be loaded.
    static TimelineAction* createTimeline(const std::string& filename);

private:
    static Node* build(const NodeDescription& description, int depth);
    static Node* make(const NodeDescription& description, int depth);
};

} // namespace engine
