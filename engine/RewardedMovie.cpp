/*
 * Passes calls from the game to the installed backend, held in one process-wide atomic pointer.
 * Each call loads that pointer once and uses the loaded copy, so a change on another thread can't
 * slip between the null test and the use.
 */
#include "engine/RewardedMovie.h"

#include "engine/Log.h"

#include <atomic>

namespace engine {
namespace {

constexpr const char* kTag = "RewardedMovie";
std::atomic<RewardedMovie::Backend*> backend{nullptr};

RewardedMovie::Backend* current(const char* what) {
    RewardedMovie::Backend* b = backend.load();
    if (!b) {
        Log::print(LogPriority::Warn, kTag, "no rewarded-movie SDK: %s ignored", what);
    }
    return b;
}

} // namespace

void RewardedMovie::setBackend(Backend* b) {
    backend.store(b);
}

void RewardedMovie::init(const std::string& appId) {
    if (Backend* b = current("init")) {
        b->init(appId);
    }
}

void RewardedMovie::setDelegate(RewardedMovieDelegate* delegate, const std::string& appId) {
    if (Backend* b = current("setDelegate")) {
        b->setDelegate(delegate, appId);
    }
}

bool RewardedMovie::isPrepared() {
    Backend* b = backend.load();
    // Reads the pointer directly, so asking without a backend gives false and logs nothing.
    return b && b->isPrepared();
}

void RewardedMovie::play() {
    if (Backend* b = current("play")) {
        b->play();
    }
}

} // namespace engine
