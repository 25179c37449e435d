#pragma once

#include "engine/RewardedMovieDelegate.h"

#include <string>

namespace engine {

// The game's handle on the rewarded-movie SDK, a platform interface: the host installs the SDK behind it
// as a Backend. With no backend nothing is prepared and play() does nothing (logged).
class RewardedMovie {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void init(const std::string& appId) = 0;
        virtual void setDelegate(RewardedMovieDelegate* delegate, const std::string& appId) = 0;
        virtual bool isPrepared() = 0;
        virtual void play() = 0;
    };

    // Not owned; null removes it.
    static void setBackend(Backend* backend);

    static void init(const std::string& appId);
    static void setDelegate(RewardedMovieDelegate* delegate, const std::string& appId);
    static bool isPrepared();
    static void play();
};

} // namespace engine
