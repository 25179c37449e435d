/*
 * Simulates a rewarded-movie provider whose script decides how a play ends. Calls from the engine
 * change the state under mutex_, and fire() queues the resulting delegate callbacks on one
 * HostThread, which keeps them in order and off the caller's thread. init() has to come before
 * setDelegate() and prepare(), which otherwise change nothing. With automatic preparing on, an
 * accepted delegate and each play lead to another prepared movie.
 */
#include "host/RewardedMovieSdk.h"

#include "engine/Log.h"

namespace host {
namespace {

constexpr const char* kTag = "RewardedMovieSdk";

} // namespace

RewardedMovieSdk* RewardedMovieSdk::getInstance() {
    // Allocated once and never deleted, so the SDK thread isn't joined while static objects are
    // being destroyed.
    static RewardedMovieSdk* instance = new RewardedMovieSdk();
    return instance;
}

void RewardedMovieSdk::install() {
    engine::RewardedMovie::setBackend(this);
}

void RewardedMovieSdk::init(const std::string& appId) {
    std::lock_guard<std::mutex> lock(mutex_);
    appId_ = appId;
    initialized_ = true;
}

void RewardedMovieSdk::setDelegate(engine::RewardedMovieDelegate* delegate, const std::string& appId) {
    bool prepareNow = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialized_ || appId != appId_) {
            engine::Log::write(engine::LogPriority::Error, kTag,
                               "delegate for an app id that was not initialised");
            return;
        }
        delegate_ = delegate;
        // prepare() locks mutex_ itself and the mutex isn't recursive, so the decision is taken
        // here and the call made after the lock is gone.
        prepareNow = autoPrepare_ && !prepared_;
    }
    if (prepareNow) {
        prepare();
    }
}

bool RewardedMovieSdk::isPrepared() {
    std::lock_guard<std::mutex> lock(mutex_);
    return prepared_;
}

void RewardedMovieSdk::play() {
    bool ready;
    Outcome outcome;
    bool again;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++plays_;
        ready = prepared_;
        // A play uses up the prepared movie even when it fails, so playing again with no prepare()
        // in between reports "failed".
        prepared_ = false;
        outcome = outcome_;
        again = autoPrepare_;
    }
    if (!ready || outcome == Outcome::Fails) {
        fire("failed");
    } else {
        fire("started");
        if (outcome == Outcome::Watched) {
            fire("watched");
        }
        fire("closed");
    }
    if (again) {
        prepare();
    }
}

void RewardedMovieSdk::prepare() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialized_) {
            return;
        }
        prepared_ = true;
    }
    fire("prepared");
}

void RewardedMovieSdk::fire(const std::string& event) {
    thread_.post([this, event] {
        engine::RewardedMovieDelegate* delegate;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(event);
            // Read when the task runs, not when it was queued: a delegate set meanwhile gets the
            // pending events. The lock ends before the callback, which may therefore call back
            // into this class.
            delegate = delegate_;
        }
        if (!delegate) {
            return;
        }
        if (event == "prepared") {
            delegate->onMoviePrepared(kZoneId);
        } else if (event == "started") {
            delegate->onMovieStarted(kZoneId, kCreativeId);
        } else if (event == "watched") {
            delegate->onMovieWatched(kZoneId);
        } else if (event == "failed") {
            delegate->onMovieFailed(kZoneId);
        } else if (event == "closed") {
            delegate->onMovieClosed(kZoneId);
        }
    });
}

void RewardedMovieSdk::setAutoPrepare(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    autoPrepare_ = on;
}

void RewardedMovieSdk::setOutcome(Outcome outcome) {
    std::lock_guard<std::mutex> lock(mutex_);
    outcome_ = outcome;
}

std::string RewardedMovieSdk::getAppId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return appId_;
}

int RewardedMovieSdk::getPlayCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return plays_;
}

std::vector<std::string> RewardedMovieSdk::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

void RewardedMovieSdk::waitIdle() {
    thread_.waitIdle();
}

} // namespace host
