/*
 * One worker thread drains a queue of closures under a single mutex: post() fills it, waitIdle()
 * sleeps until it is empty with no task in progress, and the destructor lets the rest of the queue
 * run before it joins.
 */
#include "host/HostThread.h"

namespace host {

HostThread::HostThread() : thread_([this] { run(); }) {}

HostThread::~HostThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HostThread::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void HostThread::waitIdle() {
    if (isCurrent()) {
        return; // waiting for itself would never end
    }
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void HostThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            return;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // The lock is dropped while the task runs so that it can post() more work itself; busy_
        // keeps waitIdle() from returning meanwhile.
        lock.unlock();
        if (task) {
            task();
        }
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace host
