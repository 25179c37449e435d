/*
 * Draws a node tree by recursion onto a canvas. renderRunningScene makes a window-sized canvas,
 * paints it black and starts visit at the scene; visit then carries the combined transform and
 * opacity down to each child. An invisible node ends the walk for its whole subtree.
 */
#include "engine/NodeRenderer.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeStyle.h"
#include "engine/Scene.h"

#include <cmath>

namespace engine {

void NodeRenderer::visit(Canvas& canvas, const Node& node, const Canvas::Matrix& parent,
                         float parentOpacity) {
    if (!node.isVisible()) {
        return;
    }
    const Canvas::Matrix m = parent * NodeStyle::matrix(node.getNodeToParentTransform());
    const float opacity = parentOpacity * node.getOpacity() / 255.0f;
    Rect clip;
    const bool clipped = node.getClipRect(clip);
    // The clip is pushed under the node's own transform and before any child, so it also bounds
    // children drawn below the node. The popClip at the end must stay paired with it.
    if (clipped) {
        canvas.setTransform(m);
        canvas.pushClip(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    }
    const auto& children = node.getChildrenInDrawOrder();
    size_t i = 0;
    // This relies on the children being sorted by z: the first one at 0 or above ends the loop,
    // and i carries on from there after the node's own drawing.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visit(canvas, *children[i], m, opacity);
    }
    if (opacity > 0) {
        // Set again because the child visits above leave their own transforms on the canvas.
        canvas.setTransform(m);
        node.draw(canvas, opacity);
    }
    for (; i < children.size(); ++i) {
        visit(canvas, *children[i], m, opacity);
    }
    if (clipped) {
        canvas.popClip();
    }
}

Image NodeRenderer::renderRunningScene() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) {
        Log::print(LogPriority::Warn, "NodeRenderer", "no running scene to draw");
        return Image();
    }
    const Size size = director->getWinSize();
    Canvas canvas(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
    if (!canvas.ok()) {
        Log::print(LogPriority::Error, "NodeRenderer", "can't make a %.0f x %.0f canvas", size.width,
                   size.height);
        return Image();
    }
    canvas.clear(Canvas::Color{0, 0, 0, 1});
    visit(canvas, *scene, Canvas::Matrix());
    return canvas.toImage();
}

} // namespace engine
