/*
 * Drives the rewarded-movie calls of the engine against a host SDK that reports from a thread of
 * its own. Calls go in through engine::RewardedMovie, the SDK queues its answers, and the delegate
 * notes each one. The SDK is one shared instance, so a test installs it first, and calls
 * waitIdle() before it reads any result, since events may still be on their way until then.
 */
#include "host/RewardedMovieSdk.h"
#include "engine/RewardedMovie.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <mutex>

namespace {

using host::RewardedMovieSdk;

// Records each event with whether it came on the SDK's thread.
class Delegate : public engine::RewardedMovieDelegate {
public:
    void onMoviePrepared(const std::string&) override { add("prepared"); }
    void onMovieStarted(const std::string&, const std::string&) override { add("started"); }
    void onMovieWatched(const std::string&) override { add("watched"); }
    void onMovieFailed(const std::string&) override { add("failed"); }
    void onMovieClosed(const std::string&) override { add("closed"); }

    // Hands out a copy made under the lock, because the SDK's thread may append to the list at the
    // same time.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    bool allOnSdkThread = true;

private:
    void add(const char* e) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(e);
        // Once false it stays false, so a single call on another thread is enough to fail the
        // check at the end.
        allOnSdkThread = allOnSdkThread && RewardedMovieSdk::getInstance()->isSdkThread();
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

TEST(RewardedMovieSdk, WithoutTheSdkNothingIsPreparedOrPlayed) {
    LogCapture log;
    engine::RewardedMovie::init("0123456789abcdef01234567");
    EXPECT_FALSE(engine::RewardedMovie::isPrepared());
    engine::RewardedMovie::play();
    EXPECT_TRUE(log.contains("no rewarded-movie SDK: play ignored")) << log.text();
}

TEST(RewardedMovieSdk, PreparesOnceTheDelegateIsSetAndReportsEachPlayOnItsOwnThread) {
    RewardedMovieSdk* sdk = RewardedMovieSdk::getInstance();
    sdk->install();
    Delegate delegate;
    engine::RewardedMovie::init("0123456789abcdef01234567");
    engine::RewardedMovie::setDelegate(&delegate, "0123456789abcdef01234567");
    sdk->waitIdle();
    EXPECT_EQ(sdk->getAppId(), "0123456789abcdef01234567");
    EXPECT_TRUE(engine::RewardedMovie::isPrepared());
    EXPECT_EQ(delegate.seen(), (std::vector<std::string>{"prepared"}));

    struct Case {
        RewardedMovieSdk::Outcome outcome;
        bool autoPrepare;
        std::vector<std::string> events;
    };
    // The order matters, as each case starts from what the last one left. The first two prepare a
    // new movie after closing; the third fails without preparing another, so the fourth fails
    // although its outcome is Watched.
    const Case cases[] = {
        {RewardedMovieSdk::Outcome::Watched, true, {"started", "watched", "closed", "prepared"}},
        {RewardedMovieSdk::Outcome::Skipped, true, {"started", "closed", "prepared"}},
        {RewardedMovieSdk::Outcome::Fails, false, {"failed"}},
        {RewardedMovieSdk::Outcome::Watched, false, {"failed"}}, // nothing prepared any more
    };
    // Marks where the events of the next play begin. It starts at 1, after the first "prepared",
    // and moves to 5, 8, 9 and 10 as the cases add four, three, one and one events.
    size_t before = delegate.seen().size();
    for (const auto& c : cases) {
        sdk->setOutcome(c.outcome);
        sdk->setAutoPrepare(c.autoPrepare);
        engine::RewardedMovie::play();
        sdk->waitIdle();
        auto seen = delegate.seen();
        EXPECT_EQ(std::vector<std::string>(seen.begin() + static_cast<long>(before), seen.end()), c.events);
        before = seen.size();
    }
    EXPECT_FALSE(engine::RewardedMovie::isPrepared());
    sdk->prepare();
    sdk->waitIdle();
    EXPECT_TRUE(engine::RewardedMovie::isPrepared());
    // Plays that failed are counted as well.
    EXPECT_EQ(sdk->getPlayCount(), 4);
    EXPECT_TRUE(delegate.allOnSdkThread);
    EXPECT_EQ(sdk->events(), delegate.seen());
}

TEST(RewardedMovieSdk, DelegateForAnotherAppIdIsRefused) {
    RewardedMovieSdk* sdk = RewardedMovieSdk::getInstance();
    sdk->install();
    Delegate delegate;
    LogCapture log;
    engine::RewardedMovie::init("aaaaaaaaaaaaaaaaaaaaaaaa");
    // The ids differ, so the delegate is turned away with a log line and no movie is prepared for
    // it.
    engine::RewardedMovie::setDelegate(&delegate, "bbbbbbbbbbbbbbbbbbbbbbbb");
    sdk->waitIdle();
    EXPECT_TRUE(delegate.seen().empty());
    EXPECT_FALSE(engine::RewardedMovie::isPrepared());
    EXPECT_TRUE(log.contains("not initialised")) << log.text();
}

} // namespace
