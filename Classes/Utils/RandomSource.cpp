#include "Utils/RandomSource.h"

namespace {

bool fixed = false;
uint32_t fixedSeed = 0;

} // namespace

uint32_t RandomSource::seed() {
    if (fixed) {
        return fixedSeed;
    }
    std::random_device device("/dev/urandom");
    return static_cast<uint32_t>(device());
}

void RandomSource::fixSeed(uint32_t value) {
    fixed = true;
    fixedSeed = value;
}

void RandomSource::useDevice() {
    fixed = false;
}
