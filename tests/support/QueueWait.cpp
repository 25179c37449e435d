/*
 * Alternates between draining the queue and testing the condition. Draining comes first, so even a
 * limit of 0 seconds handles replies that are already queued.
 */
#include "support/QueueWait.h"

#include "engine/TaskQueue.h"

#include <chrono>
#include <thread>

bool drainUntil(const std::function<bool()>& done, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        engine::TaskQueue::getInstance()->drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
