#pragma once

#include "engine/Ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Timers and per-frame updates, advanced only by Director::step. Targets are any Ref (nodes pass their
// running state as `paused`); the scheduler does not own them, but it keeps a target alive for the
// length of its own callback, so a callback may drop the last reference to its target.
//
// Rules the game relies on:
// - A taken key: scheduling a key that is already scheduled on that target keeps the running callable,
//   its delay, repeat count and elapsed time, and only takes the new interval.
// - Next frame: anything scheduled (or unpaused) during a frame first runs on the next frame, so a
//   one-shot with delay 0 runs on the next frame, never at once.
// - Catch-up: a step longer than an interval fires a repeating timer once per whole interval that
//   elapsed (each call gets the interval as its dt) and keeps the remainder, so counts stay exact
//   however the frames fall. A repeat limit ends the catch-up. An interval of 0 fires once per frame.
// - Order in a frame: per-frame updates by priority (lower first; system updates such as the actions
//   run first), then timers by target in the order targets were first scheduled, then per target in
//   the order their keys were scheduled.
class Scheduler : public Ref {
public:
    static constexpr unsigned int kRepeatForever = UINT_MAX;
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // Runs `callback` every `interval` seconds, first after `delay` (when above 0, else after the
    // interval), repeat + 1 times in all (kRepeatForever: until unscheduled).
    void schedule(const SchedulerFunc& callback, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // One call per frame with the frame's dt. One update per target; a second call changes nothing.
    void scheduleUpdate(Ref* target, int priority, bool paused, const SchedulerFunc& update);
    void unscheduleUpdate(Ref* target);

    // Timers and the update of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Live timers (not counting updates), for tests and measurements.
    size_t timerCount() const;

    void update(float dt);

private:
    struct Record;
    struct Timer {
        std::string key;
        SchedulerFunc callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned int repeat = 0;
        unsigned int timesRun = 0;
        bool useDelay = false;
        bool dead = false;
        uint64_t pass = 0;
    };
    struct Update {
        Record* record = nullptr;
        int priority = 0;
        uint64_t order = 0;
        SchedulerFunc callback;
        bool dead = false;
        uint64_t pass = 0;
    };
    struct Record {
        Ref* target = nullptr;
        bool paused = false;
        bool dead = false;
        uint64_t resumedPass = 0;
        std::vector<std::unique_ptr<Timer>> timers;
        Update* update = nullptr;
    };

    Record* findRecord(const Ref* target) const;
    Record* recordFor(Ref* target, bool paused);
    void runTimer(Record* record, Timer* timer, double dt);
    void call(Record* record, const SchedulerFunc& callback, float dt);
    void compact();

    std::unordered_map<const Ref*, Record*> byTarget_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Update>> pendingUpdates_;
    uint64_t pass_ = 1;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
};

} // namespace engine
