/*
 * Writes a node tree as indented text, one row per node followed by its children in draw order,
 * each two spaces deeper than its parent. A null root gives an empty string.
 */
#include "engine/TreeDump.h"

#include "engine/Node.h"

#include <cstdio>

namespace engine {

namespace {

void dumpNode(const Node& node, int depth, std::string& out) {
    char position[64];
    // %g drops trailing zeros, so 10.50 prints as 10.5 and 3.0 as 3, and two such numbers fit well
    // within the buffer.
    std::snprintf(position, sizeof position, "(%g, %g)", static_cast<double>(node.getPositionX()),
                  static_cast<double>(node.getPositionY()));
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node.getTypeName();
    out += " \"" + node.getName() + "\" ";
    out += node.isVisible() ? "visible " : "hidden ";
    out += position;
    const std::string text = node.getDumpText();
    if (!text.empty()) {
        out += " \"" + text + "\"";
    }
    out += '\n';
    for (const Node* child : node.getChildrenInDrawOrder()) {
        dumpNode(*child, depth + 1, out);
    }
}

} // namespace

std::string TreeDump::dump(const Node* root) {
    std::string out;
    if (root) {
        dumpNode(*root, 0, out);
    }
    return out;
}

} // namespace engine
