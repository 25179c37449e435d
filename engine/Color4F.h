#pragma once

namespace engine {

// A colour with alpha, each channel 0..1.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    Color4F() = default;
    Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

} // namespace engine
