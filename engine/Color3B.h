/*
 * Holds a colour as three bytes that start out white and compare by exact value.
 */
#pragma once

#include <cstdint>

namespace engine {

// An RGB colour, 0-255 per channel.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    Color3B() = default;
    Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
};

// Defined after the struct because a type is incomplete inside its own body; inline lets many
// sources include the header.
inline const Color3B Color3B::WHITE(255, 255, 255);
inline const Color3B Color3B::BLACK(0, 0, 0);

} // namespace engine
