#pragma once

#include <ctime>

namespace engine {

// What the game reads as the device's time(): the real clock, or a fixed value that tests set and move.
class DeviceClock {
public:
    static std::time_t now();
    static void set(std::time_t seconds);
    static void advance(std::time_t seconds);
    static void useRealTime();
    static bool isFixed();
};

} // namespace engine
