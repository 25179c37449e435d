#pragma once

#include <string>

namespace engine {

// What the rewarded-movie SDK reports. Called on the SDK's own thread, never the engine thread: an
// implementation that touches the game posts to the TaskQueue. The texts are the SDK's ids.
class RewardedMovieDelegate {
public:
    virtual ~RewardedMovieDelegate() = default;
    virtual void onMoviePrepared(const std::string& zoneId) = 0;
    virtual void onMovieStarted(const std::string& zoneId, const std::string& creativeId) = 0;
    virtual void onMovieWatched(const std::string& zoneId) = 0;
    virtual void onMovieFailed(const std::string& zoneId) = 0;
    virtual void onMovieClosed(const std::string& zoneId) = 0;
};

} // namespace engine
