/*
 * Gives float pairs componentwise arithmetic, scaling and straight-line distance, for example 5
 * between (0, 0) and (3, 4).
 */
#pragma once

#include <cmath>

namespace engine {

// A point or offset in points.
struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact comparison without tolerance: results that differ only by rounding are unequal, and a
    // NaN component never equals itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float distance(const Vec2& o) const { return std::hypot(x - o.x, y - o.y); }
};

} // namespace engine
