/*
 * Runs callbacks for targets from update(dt): first the per-frame updates in priority order, then
 * the timers in the order they joined the list. The timer and update lists own the entries, while
 * targets_ indexes them by target and holds the target's paused state. During a pass, new entries
 * wait in pending lists and removed ones are only marked; both are settled when the pass ends. A
 * target is retained only around its callback, so it must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include "engine/Log.h"
#include "engine/Ref.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times are sums of 1/30 in float; a tick due "now" must not slip to the next frame.
constexpr double kEpsilon = 1e-5;
} // namespace

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return nullptr;
    }
    for (Timer* timer : it->second.timers) {
        if (!timer->removed && timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        ENGINE_LOG_FAILURE();
        return;
    }
    // A key already in use changes only the interval. The new callback, repeat count, delay and
    // paused flag are dropped, and the time already counted stays.
    if (Timer* taken = findTimer(key, target)) {
        Log::print(LogPriority::Debug, "Scheduler", "key \"%s\" already scheduled; interval %.4f -> %.4f",
                   key.c_str(), taken->interval, static_cast<double>(interval));
        taken->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // A negative interval becomes 0, which fires on every update.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->waitingDelay = delay > 0;
    timer->repeat = repeat;
    auto found = targets_.find(target);
    // The paused state belongs to the target, so an existing record overrides the argument. One
    // target can't have some entries paused and others running.
    bool targetPaused = found != targets_.end() ? found->second.paused : paused;
    TargetRecord& record = targets_[target];
    record.paused = targetPaused;
    timer->paused = targetPaused;
    record.timers.push_back(timer.get());
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) {
        return;
    }
    // The entry is only marked and unlinked here. It must stay allocated until compact(), because
    // its own callback may be the one removing it.
    timer->removed = true;
    needsCompact_ = true;
    auto it = targets_.find(timer->target);
    if (it != targets_.end()) {
        auto& list = it->second.timers;
        list.erase(std::remove(list.begin(), list.end(), timer), list.end());
        // May erase the record, so neither the iterator nor the list may be used after this.
        dropRecordIfEmpty(timer->target);
    }
}

void Scheduler::dropRecordIfEmpty(const Ref* target) {
    auto it = targets_.find(target);
    // A paused record is kept even when empty, so that whatever is scheduled later for the target
    // starts paused.
    if (it != targets_.end() && it->second.timers.empty() && !it->second.update && !it->second.paused) {
        targets_.erase(it);
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = findTimer(key, target)) {
        removeTimer(timer);
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<Update> entry) {
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry,
                                [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
                                    // Lower priority values run first, and equal ones in the order
                                    // they were scheduled: a new 0 goes after the existing 0s and
                                    // before a 5.
                                    return a->priority != b->priority ? a->priority < b->priority
                                                                      : a->order < b->order;
                                });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!callback || !target) {
        ENGINE_LOG_FAILURE();
        return;
    }
    auto found = targets_.find(target);
    if (found != targets_.end() && found->second.update) {
        Update* existing = found->second.update;
        if (existing->priority == priority) {
            // Same priority: the existing entry and its callback stay, and the new callback is
            // dropped.
            return;
        }
        // A new priority takes effect as a fresh entry from the next step on.
        removeUpdateEntry(existing);
        // Look the record up again, since removing its last entry may have erased it and left the
        // iterator dangling.
        found = targets_.find(target);
    }
    bool targetPaused = found != targets_.end() ? found->second.paused : paused;
    auto entry = std::make_unique<Update>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextUpdateOrder_++;
    entry->callback = std::move(callback);
    entry->paused = targetPaused;
    TargetRecord& record = targets_[target];
    record.paused = targetPaused;
    record.update = entry.get();
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::removeUpdateEntry(Update* entry) {
    if (entry->removed) {
        return;
    }
    entry->removed = true;
    needsCompact_ = true;
    auto it = targets_.find(entry->target);
    if (it != targets_.end() && it->second.update == entry) {
        it->second.update = nullptr;
        dropRecordIfEmpty(entry->target);
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.update) {
        removeUpdateEntry(it->second.update);
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::hasUpdate(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    // Work from copies: each removal edits the record's list, and the last one may erase the
    // record itself.
    std::vector<Timer*> timers = it->second.timers;
    Update* update = it->second.update;
    for (Timer* timer : timers) {
        removeTimer(timer);
    }
    if (update) {
        removeUpdateEntry(update);
    }
    // Forget the paused state too: the address may be reused by a new object.
    targets_.erase(target);
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list) {
            timer->removed = true;
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            entry->removed = true;
        }
    }
    // Paused states are forgotten along with the entries.
    targets_.clear();
    needsCompact_ = true;
    if (!updating_) {
        compact();
    }
}

void Scheduler::pauseTarget(Ref* target) {
    if (!target) {
        return;
    }
    // Creates a record when the target has none, so a target can be paused before anything is
    // scheduled for it.
    TargetRecord& record = targets_[target];
    record.paused = true;
    for (Timer* timer : record.timers) {
        timer->paused = true;
    }
    if (record.update) {
        record.update->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    it->second.paused = false;
    for (Timer* timer : it->second.timers) {
        timer->paused = false;
    }
    if (it->second.update) {
        it->second.update->paused = false;
    }
    // The record may have existed only to remember the pause.
    dropRecordIfEmpty(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::fire(Timer* timer, float elapsed) {
    // The count is of repeats after the first call: with repeat = 2 the third call finds fired at
    // 2 and is the last, so there are 3 calls.
    bool last = timer->repeat != kRepeatForever && timer->fired >= timer->repeat;
    ++timer->fired;
    if (last) {
        // Give the key up before the call, so the call may schedule it again.
        removeTimer(timer);
    }
    Ref* target = timer->target;
    target->retain();
    timer->callback(elapsed);
    // The autorelease, in place of a plain release, keeps the target alive until the pool drops it
    // at the end of the frame, even if the callback gave up the last other reference.
    target->autorelease();
}

void Scheduler::update(float dt) {
    // A callback must not start a nested pass; it is refused and logged.
    if (updating_) {
        ENGINE_LOG_FAILURE();
        return;
    }
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        Update* entry = updates_[i].get();
        // Tested at each entry's turn, because an earlier callback in the same pass may have
        // removed or paused it.
        if (entry->removed || entry->paused) {
            continue;
        }
        Ref* target = entry->target;
        target->retain();
        entry->callback(dt);
        target->autorelease();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed || timer->paused) {
            // Skipped before dt is added, so paused time does not count towards the delay or the
            // interval.
            continue;
        }
        timer->elapsed += dt;
        if (timer->waitingDelay) {
            if (timer->elapsed + kEpsilon < timer->delay) {
                continue;
            }
            float elapsed = static_cast<float>(timer->elapsed);
            timer->waitingDelay = false;
            // The first interval is counted from this call, and any time beyond the delay is
            // dropped.
            timer->elapsed = 0;
            fire(timer, elapsed);
            continue;
        }
        if (timer->elapsed + kEpsilon < timer->interval) {
            continue;
        }
        float elapsed = static_cast<float>(timer->elapsed);
        if (timer->interval <= 0) {
            timer->elapsed = 0;
        } else {
            timer->elapsed -= timer->interval;
            // A long frame gives one call, not a burst. With an interval of 0.1 and 0.25 elapsed,
            // the callback receives 0.25 and 0.05 is carried over.
            if (timer->elapsed + kEpsilon >= timer->interval) {
                timer->elapsed = std::fmod(timer->elapsed, timer->interval);
            }
            // The tolerance lets a timer fire slightly early, which would leave a small negative
            // remainder.
            if (timer->elapsed < 0) {
                timer->elapsed = 0;
            }
        }
        fire(timer, elapsed);
    }
    updating_ = false;
    for (auto& timer : pendingTimers_) {
        timers_.push_back(std::move(timer));
    }
    // Must come before compact(), which reads through every pointer in this list; the moved-from
    // ones are null.
    pendingTimers_.clear();
    for (auto& entry : pendingUpdates_) {
        insertUpdate(std::move(entry));
    }
    pendingUpdates_.clear();
    compact();
}

// Frees the marked entries. It must not run during a pass: it would destroy a timer whose callback
// is still running and shift the indexes the loops use. The kept entries stay in order, so
// updates_ remains sorted.
void Scheduler::compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    auto deadTimer = [](const std::unique_ptr<Timer>& t) { return t->removed; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), deadTimer), timers_.end());
    pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(), deadTimer),
                         pendingTimers_.end());
    auto deadUpdate = [](const std::unique_ptr<Update>& u) { return u->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), deadUpdate), updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), deadUpdate),
                          pendingUpdates_.end());
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list) {
            // Marked timers are left out although they may still be in the lists; per-frame
            // updates are not counted.
            n += timer->removed ? 0 : 1;
        }
    }
    return n;
}

} // namespace engine
