/*
 * Switches between the real clock and a stored time through two atomics; set stores the value
 * before the flag, so a reader that sees the flag finds a time there.
 */
#include "engine/DeviceClock.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_fixed{false};
std::atomic<long long> g_seconds{0};
} // namespace

std::time_t DeviceClock::now() {
    return g_fixed.load() ? static_cast<std::time_t>(g_seconds.load()) : std::time(nullptr);
}

void DeviceClock::set(std::time_t seconds) {
    g_seconds.store(seconds);
    g_fixed.store(true);
}

// From the real clock, the first call freezes time: at 1000, advancing by 60 gives 1060 from then
// on.
void DeviceClock::advance(std::time_t seconds) {
    if (!g_fixed.load()) {
        set(std::time(nullptr));
    }
    g_seconds.fetch_add(seconds);
}

void DeviceClock::useRealTime() { g_fixed.store(false); }

bool DeviceClock::isFixed() { return g_fixed.load(); }

} // namespace engine
