#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The engine thread's queue of pending calls. Any thread may post; the Director drains it at the start of
// each frame. A call posted while the queue drains runs on the next frame, so a task that re-posts itself
// cannot starve the frame.
class TaskQueue {
public:
    static TaskQueue* getInstance();

    void post(std::function<void()> task);
    // Runs what was pending when the call began; returns how many ran.
    size_t drain();
    size_t pending() const;
    void clear();

private:
    TaskQueue() = default;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
