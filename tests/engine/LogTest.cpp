/*
 * Exercises small engine services without a scene: the log and its capture, the writable path, the
 * device clock and the task queue. The clock and the queue are reached through static calls or a
 * shared instance, so their state outlives a single test.
 */
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include <filesystem>

#include <gtest/gtest.h>
#include <thread>

TEST(Log, CaptureKeepsPriorityTagAndTextFromEveryThread) {
    LogCapture capture;
    engine::Log::print(engine::LogPriority::Warn, "tag", "value %d", 7);
    // Joining before the lines are read fixes their order: the warning is first, the worker's line
    // second.
    std::thread([] { engine::Log::write(engine::LogPriority::Debug, "worker", "from a thread"); }).join();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, engine::LogPriority::Warn);
    EXPECT_EQ(lines[0].tag, "tag");
    EXPECT_EQ(lines[0].text, "value 7");
    EXPECT_EQ(lines[1].tag, "worker");
}

TEST(Log, FailureLineNamesFileFunctionAndLine) {
    LogCapture capture;
    engine::Log::assertLine("src/a.cpp", "doIt", 42);
    ENGINE_LOG_FAILURE();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "src/a.cpp function:doIt line:42");
    EXPECT_EQ(lines[0].priority, engine::LogPriority::Error);
    EXPECT_EQ(lines[0].tag, engine::Log::kAssertTag);
    // TestBody is the function that gtest's TEST macro generates, so only the macro's line counts
    // here; the other one names doIt.
    EXPECT_EQ(capture.failuresIn("TestBody"), 1);
}

TEST(FileUtils, WritablePathEndsWithSeparatorAndExists) {
    TempDir dir;
    const std::string chosen = dir.path() + "w";
    engine::FileUtils::getInstance()->setWritablePath(chosen);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), chosen + "/");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

#include "engine/DeviceClock.h"
#include "engine/TaskQueue.h"

TEST(DeviceClock, FixedClockIsSetAndMoved) {
    engine::DeviceClock::set(1000);
    engine::DeviceClock::advance(5);
    EXPECT_EQ(engine::DeviceClock::now(), 1005);
    // Leaves the fixed time, so that later code does not go on reading 1005.
    engine::DeviceClock::useRealTime();
    EXPECT_GE(engine::DeviceClock::now(), std::time(nullptr) - 1);
}

TEST(TaskQueue, PostsFromAnotherThreadRunOnDrainAndRepostsWaitForTheNextDrain) {
    auto* q = engine::TaskQueue::getInstance();
    int ran = 0;
    std::thread([&] {
        q->post([&] {
            ++ran;
            q->post([&] { ran += 10; });
        });
    }).join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(q->drain(), 1u);
    EXPECT_EQ(ran, 1);
    // The first drain reported 1 although its task posted another. That one runs only now, giving
    // 1 + 10 = 11.
    EXPECT_EQ(q->drain(), 1u);
    EXPECT_EQ(ran, 11);
}
