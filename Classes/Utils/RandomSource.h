#pragma once

#include <cstdint>
#include <random>

// The seed of every fresh generator that the game's draws build: one value of the random device
// ("/dev/urandom") per draw, unless a test has fixed it so that every draw repeats.
class RandomSource {
public:
    static uint32_t seed();
    // A fresh 32-bit Mersenne twister from seed().
    static std::mt19937 newGenerator() { return std::mt19937(seed()); }

    static void fixSeed(uint32_t value);
    static void useDevice();
};
