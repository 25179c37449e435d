#pragma once

#include "engine/AffineTransform.h"
#include "engine/Canvas.h"
#include "engine/Color3B.h"

namespace engine {

class Node;

// Small helpers the node types share: copying the common node properties for clones, and turning the
// engine's colours and transforms into the canvas' kinds.
class NodeStyle {
public:
    // Name, tag, z order, position, anchor, size, scale, rotation, visibility, opacity, colour.
    static void copy(const Node& from, Node& to);
    static Canvas::Color tint(const Color3B& color, float alpha);
    // The product of two colours, as a tint over a text or picture colour.
    static Canvas::Color modulate(const Color3B& color, const Color3B& tint, float alpha);
    static Canvas::Matrix matrix(const AffineTransform& t);
};

} // namespace engine
