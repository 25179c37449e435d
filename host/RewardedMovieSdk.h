#pragma once

#include "engine/RewardedMovie.h"
#include "host/HostThread.h"

#include <mutex>
#include <string>
#include <vector>

namespace host {

// The stand-in of the rewarded-movie SDK behind engine::RewardedMovie. Scripted by tests and the runner:
// whether a movie gets prepared once a delegate is set and after each play, and how a play ends. Every
// delegate event is fired on the SDK's own thread; events() lists them in firing order.
class RewardedMovieSdk : public engine::RewardedMovie::Backend {
public:
    enum class Outcome {
        Watched, // started, watched to the end, closed
        Skipped, // started, closed
        Fails,   // failed
    };

    static constexpr const char* kZoneId = "lirra-zone";
    static constexpr const char* kCreativeId = "lirra-creative";

    static RewardedMovieSdk* getInstance();
    // Becomes the engine's rewarded-movie backend.
    void install();

    void init(const std::string& appId) override;
    void setDelegate(engine::RewardedMovieDelegate* delegate, const std::string& appId) override;
    bool isPrepared() override;
    void play() override;

    // Script.
    void setAutoPrepare(bool on);
    void setOutcome(Outcome outcome);
    // Prepares a movie now and reports it (with a delegate set).
    void prepare();

    std::string getAppId() const;
    int getPlayCount() const;
    // "prepared", "started", "watched", "failed", "closed".
    std::vector<std::string> events() const;
    // Returns once every event fired so far has reached the delegate.
    void waitIdle();
    bool isSdkThread() const { return thread_.isCurrent(); }

private:
    RewardedMovieSdk() = default;
    void fire(const std::string& event);

    mutable std::mutex mutex_;
    std::string appId_;
    bool initialized_ = false;
    engine::RewardedMovieDelegate* delegate_ = nullptr;
    bool prepared_ = false;
    bool autoPrepare_ = true;
    Outcome outcome_ = Outcome::Watched;
    int plays_ = 0;
    std::vector<std::string> events_;
    HostThread thread_;
};

} // namespace host
