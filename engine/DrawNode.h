#pragma once

#include "engine/Color4F.h"
#include "engine/Node.h"

#include <array>
#include <vector>

namespace engine {

// Shapes drawn in the node's space, kept as filled triangles in the order given (a polygon is a fan of
// triangles from its first point), so tests can read them back and captures draw them.
class DrawNode : public Node {
public:
    struct Triangle {
        std::array<Vec2, 3> points;
        Color4F color;
    };

    ENGINE_CREATE_FUNC(DrawNode)

    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // A convex polygon of at least three points.
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear() { triangles_.clear(); }
    const std::vector<Triangle>& getTriangles() const { return triangles_; }

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    std::vector<Triangle> triangles_;
};

} // namespace engine
