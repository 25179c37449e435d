/*
 * Copies the plain properties of one node to another and converts engine colours and transforms to
 * canvas types. The helpers keep no state, and copy leaves children alone.
 */
#include "engine/NodeStyle.h"

#include "engine/Node.h"

namespace engine {

void NodeStyle::copy(const Node& from, Node& to) {
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setRotation(from.getRotation());
    to.setVisible(from.isVisible());
    to.setOpacity(from.getOpacity());
    to.setColor(from.getColor());
}

Canvas::Color NodeStyle::tint(const Color3B& color, float alpha) {
    return Canvas::Color{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha};
}

// Multiplying two 0..255 channels gives up to 255 * 255 = 65025, so one division brings the
// product to 0..1: 255 and 128 give 32640 / 65025, about 0.5. Alpha passes through unchanged.
Canvas::Color NodeStyle::modulate(const Color3B& color, const Color3B& tint, float alpha) {
    return Canvas::Color{color.r * tint.r / 65025.0f, color.g * tint.g / 65025.0f,
                         color.b * tint.b / 65025.0f, alpha};
}

Canvas::Matrix NodeStyle::matrix(const AffineTransform& t) {
    Canvas::Matrix m;
    m.a = t.a;
    m.b = t.b;
    m.c = t.c;
    m.d = t.d;
    m.tx = t.tx;
    m.ty = t.ty;
    return m;
}

} // namespace engine
