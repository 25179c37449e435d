/*
 * Reduces each shape to coloured triangles in one list that draw replays in insertion order, so
 * later shapes cover earlier ones.
 */
#include "engine/DrawNode.h"

#include "engine/Canvas.h"

namespace engine {

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    triangles_.push_back(Triangle{{a, b, c}, color});
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, const Color4F& color) {
    if (!points || count < 3) {
        return;
    }
    // Four points give triangles (0,1,2) and (0,2,3); the i + 1 bound keeps the last index inside
    // the array.
    for (size_t i = 1; i + 1 < count; ++i) {
        drawTriangle(points[0], points[i], points[i + 1], color);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[] = {origin, Vec2(destination.x, origin.y), destination,
                            Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::draw(Canvas& canvas, float opacity) const {
    for (const Triangle& t : triangles_) {
        // Opacity scales alpha only, and the stored triangle stays unchanged.
        canvas.fillTriangle(t.points[0].x, t.points[0].y, t.points[1].x, t.points[1].y, t.points[2].x,
                            t.points[2].y,
                            Canvas::Color{t.color.r, t.color.g, t.color.b, t.color.a * opacity});
    }
}

} // namespace engine
