/*
 * Holds a width and height pair compared by exact float equality, with a zero constant that is
 * inline so all includers share one object.
 */
#pragma once

namespace engine {

// A width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}

    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

inline const Size Size::ZERO(0.0f, 0.0f);

} // namespace engine
