#pragma once

#include "engine/Canvas.h"
#include "engine/Image.h"

namespace engine {

class Node;

// Draws node trees with cairo: every visible node in z order (children below 0 under their parent, the
// rest over it), each through its transforms, with the opacity of its ancestors multiplied in and the
// clipping of its ancestors applied. Drawing happens only when a capture asks for it.
class NodeRenderer {
public:
    // The node and its subtree; parent maps the node's parent space to the canvas.
    static void visit(Canvas& canvas, const Node& node, const Canvas::Matrix& parent,
                      float parentOpacity = 1);
    // The running scene at the window size over an opaque black background; empty (logged) when there is
    // no running scene or the canvas can't be made.
    static Image renderRunningScene();
};

} // namespace engine
