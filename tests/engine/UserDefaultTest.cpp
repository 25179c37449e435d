#include "engine/UserDefault.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The store is a process-wide singleton that reads its file on first use, so "another process start"
// is a forked child: it gets a fresh store only if the parent has not touched it yet.
namespace {

using engine::UserDefault;

// Runs body in a child process and returns its exit status.
template <typename F> int inChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(UserDefault, DefaultsThenTypedValuesAndDeletion) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault* store = UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("SOUND_SWITCH", true));
    EXPECT_EQ(store->getIntegerForKey("masterVer:setting", 0), 0);
    EXPECT_EQ(store->getDoubleForKey("skip_count", -9999), -9999);
    EXPECT_EQ(store->getStringForKey("userDefaultAppVer:", "none"), "none");

    store->setBoolForKey("SOUND_SWITCH", false);
    store->setIntegerForKey("masterVer:setting", -7);
    store->setFloatForKey("f", 0.1f);
    store->setDoubleForKey("last_displayed_at", 1512099000.25);
    store->setStringForKey("userDefaultAppVer:", "  1.2.0 <&> ");
    EXPECT_FALSE(store->getBoolForKey("SOUND_SWITCH", true));
    EXPECT_EQ(store->getIntegerForKey("masterVer:setting"), -7);
    EXPECT_EQ(store->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("last_displayed_at"), 1512099000.25);
    EXPECT_EQ(store->getStringForKey("userDefaultAppVer:"), "  1.2.0 <&> ");
    EXPECT_TRUE(store->flush());

    store->deleteValueForKey("masterVer:setting");
    EXPECT_FALSE(store->hasKey("masterVer:setting"));
    EXPECT_EQ(store->getIntegerForKey("masterVer:setting", 3), 3);
    EXPECT_EQ(store->getFilePath(), dir.path() + "UserDefault.xml");
}

TEST(UserDefault, ValuesSurviveASecondProcessStart) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    int status = inChild([] {
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("masterVer:chat", 12);
        store->setDoubleForKey("skip_count", 2.0);
        store->setStringForKey("userDefaultAppVer:", "  1.2.0 <&> ");
        store->setBoolForKey("userDefaultPushInitialized", true);
        store->setFloatForKey("f", 0.1f);
        store->setStringForKey("blank", " ");
        // No flush, and no destructor runs: every set must already be on disk.
    });
    ASSERT_TRUE(WIFEXITED(status));
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("masterVer:chat"), 12);
    EXPECT_EQ(store->getDoubleForKey("skip_count", -9999), 2.0);
    EXPECT_EQ(store->getStringForKey("userDefaultAppVer:"), "  1.2.0 <&> ");
    EXPECT_TRUE(store->getBoolForKey("userDefaultPushInitialized"));
    EXPECT_EQ(store->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(store->getStringForKey("blank", "default"), " ");
}

TEST(UserDefault, KillDuringWritesLeavesACompleteStore) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        UserDefault* store = UserDefault::getInstance();
        // A large value makes each write long enough for the kill to land inside one.
        const std::string big(200000, 'x');
        store->setStringForKey("big", big);
        for (int i = 1;; ++i) {
            store->setIntegerForKey("counter", i);
            store->setStringForKey("big", big + std::to_string(i));
            // Ready only once a whole pair is on disk, so a loaded machine can't kill it before the first.
            if (i == 1) {
                (void)!write(pipeFds[1], "r", 1);
            }
        }
    }
    char ready;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    const int counter = store->getIntegerForKey("counter", -1);
    EXPECT_GE(counter, 1);
    const std::string big = store->getStringForKey("big");
    // The two keys were written by consecutive sets, so the file holds a state between them.
    const std::string suffix = big.substr(200000);
    EXPECT_TRUE(suffix == std::to_string(counter) || suffix == std::to_string(counter - 1)) << suffix;
    EXPECT_FALSE(log.contains("unreadable")) << log.text();
}

TEST(UserDefault, TornFileFromElsewhereStartsEmptyWithLogLine) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    std::ofstream(dir.path() + "UserDefault.xml") << "<userDefault><entry key=\"a\">1</en";
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("a", 5), 5);
    EXPECT_TRUE(log.contains("store unreadable")) << log.text();
    UserDefault::getInstance()->setIntegerForKey("a", 6);
    EXPECT_TRUE(UserDefault::getInstance()->flush());
}

} // namespace
