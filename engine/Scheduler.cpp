#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Frames of 1/30 s do not sum exactly to a whole second in binary; a tick that is due within this margin
// fires on that frame rather than one frame late.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::Record* Scheduler::findRecord(const Ref* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

Scheduler::Record* Scheduler::recordFor(Ref* target, bool paused) {
    if (Record* record = findRecord(target)) {
        return record;
    }
    auto record = std::make_unique<Record>();
    record->target = target;
    record->paused = paused;
    record->resumedPass = updating_ ? pass_ : 0;
    Record* raw = record.get();
    records_.push_back(std::move(record));
    byTarget_[target] = raw;
    return raw;
}

void Scheduler::schedule(const SchedulerFunc& callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target || key.empty()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    Record* record = recordFor(target, paused);
    for (auto& timer : record->timers) {
        if (!timer->dead && timer->key == key) {
            // A key already scheduled keeps its callable: a second fade in the same direction must not
            // restart.
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->pass = updating_ ? pass_ : 0;
    record->timers.push_back(std::move(timer));
}

void Scheduler::schedule(const SchedulerFunc& callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Record* record = findRecord(target);
    if (!record) {
        return;
    }
    for (auto& timer : record->timers) {
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    Record* record = findRecord(target);
    if (!record) {
        return false;
    }
    for (auto& timer : record->timers) {
        if (!timer->dead && timer->key == key) {
            return true;
        }
    }
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) {
        ENGINE_LOG_FAILURE();
        return;
    }
    Record* record = recordFor(target, paused);
    if (record->update && !record->update->dead) {
        return;
    }
    auto update = std::make_unique<Update>();
    update->record = record;
    update->priority = priority;
    update->order = nextOrder_++;
    update->callback = callback;
    update->pass = updating_ ? pass_ : 0;
    record->update = update.get();
    // Sorted into place after the frame, so an update added during the frame cannot shift the loop.
    pendingUpdates_.push_back(std::move(update));
    compact();
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Record* record = findRecord(target);
    if (!record || !record->update) {
        return;
    }
    record->update->dead = true;
    record->update = nullptr;
    compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Record* record = findRecord(target);
    if (!record) {
        return;
    }
    for (auto& timer : record->timers) {
        timer->dead = true;
    }
    if (record->update) {
        record->update->dead = true;
        record->update = nullptr;
    }
    record->dead = true;
    byTarget_.erase(target);
    compact();
}

void Scheduler::unscheduleAll() {
    std::vector<Ref*> targets;
    for (auto& record : records_) {
        if (!record->dead) {
            targets.push_back(record->target);
        }
    }
    for (Ref* target : targets) {
        unscheduleAllForTarget(target);
    }
}

void Scheduler::pauseTarget(Ref* target) {
    if (Record* record = findRecord(target)) {
        record->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    if (Record* record = findRecord(target)) {
        if (record->paused) {
            record->paused = false;
            record->resumedPass = updating_ ? pass_ : 0;
        }
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    Record* record = findRecord(target);
    return record && record->paused;
}

size_t Scheduler::timerCount() const {
    size_t count = 0;
    for (auto& record : records_) {
        for (auto& timer : record->timers) {
            count += timer->dead ? 0 : 1;
        }
    }
    return count;
}

void Scheduler::call(Record* record, const SchedulerFunc& callback, float dt) {
    // The target may drop its last reference inside its own callback; it is freed after the call.
    Ref* target = record->target;
    target->retain();
    callback(dt);
    target->release();
}

void Scheduler::runTimer(Record* record, Timer* timer, double dt) {
    timer->elapsed += dt;
    while (!timer->dead && !record->dead && !record->paused) {
        double due = timer->useDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeEpsilon < due) {
            return;
        }
        float callDt = static_cast<float>(due > 0.0 ? due : dt);
        timer->elapsed = due > 0.0 ? std::max(0.0, timer->elapsed - due) : 0.0;
        timer->useDelay = false;
        ++timer->timesRun;
        bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
        if (last) {
            // Gone before the call, so the callback may schedule the same key afresh.
            timer->dead = true;
        }
        call(record, timer->callback, callDt);
        if (due <= 0.0) {
            return;
        }
    }
}

void Scheduler::update(float dt) {
    if (updating_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    updating_ = true;
    ++pass_;
    double step = std::max(0.0f, dt);

    for (size_t i = 0; i < updates_.size(); ++i) {
        Update* update = updates_[i].get();
        Record* record = update->record;
        if (update->dead || update->pass == pass_ || record->dead || record->paused ||
            record->resumedPass == pass_) {
            continue;
        }
        call(record, update->callback, static_cast<float>(step));
    }

    for (size_t r = 0; r < records_.size(); ++r) {
        Record* record = records_[r].get();
        for (size_t t = 0; t < record->timers.size(); ++t) {
            if (record->dead || record->paused || record->resumedPass == pass_) {
                break;
            }
            Timer* timer = record->timers[t].get();
            if (timer->dead || timer->pass == pass_) {
                continue;
            }
            runTimer(record, timer, step);
        }
    }

    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (updating_) {
        return;
    }
    bool added = !pendingUpdates_.empty();
    for (auto& update : pendingUpdates_) {
        updates_.push_back(std::move(update));
    }
    pendingUpdates_.clear();
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](auto& u) { return u->dead; }),
                   updates_.end());
    if (added) {
        std::stable_sort(updates_.begin(), updates_.end(), [](auto& a, auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    }
    for (auto& record : records_) {
        auto& timers = record->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](auto& t) { return t->dead; }),
                     timers.end());
        if (!record->dead && timers.empty() && !record->update) {
            record->dead = true;
            byTarget_.erase(record->target);
        }
    }
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->dead; }),
                   records_.end());
}

} // namespace engine
