#pragma once

#include <string>

namespace engine {

class Node;

// The node tree as text, one node a line, indented by depth: type, name, visibility, position and the
// text a person reads on it, so tests and the runner can print what a screen shows.
//
//   Layout "panel" visible (0, 100)
//     Text "title" hidden (320, 50) "こんにちは"
class TreeDump {
public:
    static std::string dump(const Node* root);
};

} // namespace engine
