/*
 * Supplies seeded generators and the draws made with them. newEngine seeds from the replaceable
 * source or, when that is empty, from the system's random device; uniform and pickWeighted advance
 * the engine their caller passes in. lrand48 runs on the C library's global state, which the seed
 * source doesn't affect.
 */
#include "Utils/RandomSource.h"

#include <cstdlib>
#include <utility>

namespace {

RandomSource::SeedSource& seedSource() {
    static RandomSource::SeedSource source;
    return source;
}

} // namespace

std::mt19937 RandomSource::newEngine() {
    if (seedSource()) {
        return std::mt19937(seedSource()());
    }
    std::random_device device("/dev/urandom");
    return std::mt19937(device());
}

double RandomSource::uniform(std::mt19937& engine, double total) {
    // Written as a negation so that NaN is caught along with zero and negative totals.
    if (!(total > 0)) {
        return 0;
    }
    // generate_canonical for a double takes two 32-bit words from this generator.
    return std::uniform_real_distribution<double>(0, total)(engine);
}

int RandomSource::pickWeighted(const std::vector<double>& weights, std::mt19937& engine) {
    double total = 0;
    for (double weight : weights) {
        if (weight > 0) {
            total += weight;
        }
    }
    if (!(total > 0)) {
        return -1;
    }
    // With weights 1, 0, 3 and x = 2.5, the first entry leaves 1.5, the second is skipped and the
    // third brings x to -1.5, so index 2 wins.
    double x = uniform(engine, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0)) {
            continue;
        }
        x -= weights[i];
        if (x <= 0) {
            return static_cast<int>(i);
        }
    }
    // Only rounding gets here; the callers log it as no pick.
    return -1;
}

long RandomSource::lrand48() {
    // Without the leading :: this would call itself for ever.
    return ::lrand48();
}

void RandomSource::setSeedSourceForTesting(SeedSource source) {
    seedSource() = std::move(source);
}
