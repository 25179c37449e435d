#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Timers and per-frame updates, advanced only by the Director's step.
//
// Rules the game relies on:
// - Taken key: scheduling a key that is still scheduled on that target keeps the running timer and its
//   callable and only takes the new interval (repeat and delay stay). A one-shot timer that is running its
//   last call no longer holds its key, so it can schedule the same key again from inside that call.
// - Next frame: a timer created during a step is first advanced on the following step, so a one-shot with
//   delay 0 runs on the next frame, never at once.
// - Catch-up: a timer fires at most once per step. When a step is longer than its interval, it fires once
//   and the missed intervals are dropped; the remainder keeps the timer on its original grid.
// - Order in a step: per-frame updates by ascending priority (the action manager runs first, at
//   kPrioritySystem), then timers in the order they were created.
// - A target stays alive until the end of the frame when its own callable removes it.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler() = default;
    ~Scheduler();

    // repeat is the number of calls after the first (0 = once); delay is the wait before the first call.
    // paused applies when the target has no timers yet; otherwise the target's paused state wins.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One per-frame callable per target; scheduling again only changes the priority.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool hasUpdate(const Ref* target) const;

    // Timers and the update of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    size_t timerCount() const;

private:
    struct Timer {
        Ref* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned int repeat = 0;
        unsigned int fired = 0;
        bool waitingDelay = false;
        bool paused = false;
        bool removed = false;
    };
    struct Update {
        Ref* target = nullptr;
        int priority = 0;
        uint64_t order = 0;
        Callback callback;
        bool paused = false;
        bool removed = false;
    };
    struct TargetRecord {
        bool paused = false;
        std::vector<Timer*> timers;
        Update* update = nullptr;
    };

    Timer* findTimer(const std::string& key, const Ref* target) const;
    void removeTimer(Timer* timer);
    void removeUpdateEntry(Update* entry);
    void insertUpdate(std::unique_ptr<Update> entry);
    void fire(Timer* timer, float elapsed);
    void compact();
    void dropRecordIfEmpty(const Ref* target);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Update>> pendingUpdates_;
    std::unordered_map<const Ref*, TargetRecord> targets_;
    uint64_t nextUpdateOrder_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

} // namespace engine
