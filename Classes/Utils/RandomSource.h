#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// The generators behind the game's draws. Every weighted or uniform draw takes a fresh 32-bit Mersenne
// twister seeded from the platform's random device; interstitial chances and the like use the process's
// 48-bit generator. Tests replace the seed source so that draws repeat.
class RandomSource {
public:
    typedef std::function<std::mt19937::result_type()> SeedSource;

    // A new generator for one draw.
    static std::mt19937 newEngine();
    // A uniform double in [0, total) built from two 32-bit draws of the generator.
    static double uniform(std::mt19937& engine, double total);
    // Index of the weighted pick: x uniform in [0, sum of the positive weights), the first entry at which
    // x minus the running weights reaches 0 or less. Entries of weight 0 or less never win; -1 when no
    // entry has weight (or rounding left x above 0).
    static int pickWeighted(const std::vector<double>& weights, std::mt19937& engine);
    // The 48-bit generator: a whole number in [0, 2^31).
    static long lrand48();
    // The 48-bit generator as a float in [0, 1]: converted to the nearest float, so the largest draws give
    // exactly 1.0.
    static float lrand48Float() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }

    // Test-only: seeds come from source instead of the random device; an empty source restores it.
    static void setSeedSourceForTesting(SeedSource source);
};
