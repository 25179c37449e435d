/*
 * Collects calls under a mutex and runs them in posting order when drain is called.
 */
#include "engine/TaskQueue.h"

namespace engine {

TaskQueue* TaskQueue::getInstance() {
    static TaskQueue* instance = new TaskQueue();
    return instance;
}

void TaskQueue::post(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::drain() {
    // Only the swap happens under the lock. The tasks run after it is released, because a task
    // that calls post would otherwise lock the same mutex twice.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        task();
    }
    return batch.size();
}

size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void TaskQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

} // namespace engine
