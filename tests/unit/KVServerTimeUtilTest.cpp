/*
 * Drives the server time request end to end against a scripted HTTP transport and a fixed device
 * clock. Each expected offset is the decrypted server time minus the device time, cut toward zero.
 * Replies are encrypted by the openssl command line, so decryption is checked against an
 * independent implementation. The fixture resets the shared settings, clock and client before each
 * test, and its ask helper sends one request and waits for the callback.
 */
#include "Utils/KVServerTimeUtil.h"
#include "Utils/BuildSettings.h"
#include "engine/DeviceClock.h"
#include "engine/FakeHttpTransport.h"
#include "engine/HttpClient.h"
#include "support/LogCapture.h"
#include "support/QueueWait.h"
#include "support/ShellCommand.h"

#include <gtest/gtest.h>

namespace {

// Hex text, two digits a byte: 64 digits make the 32-byte AES-256 key and the IV's 32 digits make
// one 16-byte block. The same strings go to openssl and to the build settings, so both sides must
// stay in step.
const char* kKey = "8f1e2d3c4b5a69788796a5b4c3d2e1f000112233445566778899aabbccddeeff";
const char* kIv = "0f0e0d0c0b0a09080706050403020100";
const char* kUrl = "https://time.test:8443/api/st";
const std::time_t kDeviceNow = 1735689600;

// The reply the server would send, with the cipher text made by the openssl command line.
std::string reply(const std::string& plain, const std::string& extraFlags = "") {
    // Starts as a failure, so a command that never reports a status can't pass the check below.
    int status = -1;
    // printf '%s' adds no newline, which would otherwise be encrypted with the text. -A keeps the
    // Base64 on one line, because a raw line break inside a JSON string is invalid. The plain text
    // sits in single quotes, so it must not contain one.
    std::string b64 = runShellCommand("printf '%s' '" + plain + "' | openssl enc -aes-256-cbc -a -A -K " +
                                          kKey + " -iv " + kIv + " " + extraFlags,
                                      &status);
    EXPECT_EQ(status, 0);
    return "{\"st\":\"" + b64 + "\"}";
}

struct Answer {
    int calls = 0;
    bool ok = true;
    // The starting ok and offset are the opposite of a failed answer (false, 0), so the failure
    // tests prove that the callback really delivered both values.
    long offset = -1;
};

class KVServerTimeUtilTest : public ::testing::Test {
protected:
    // Runs before every test, which also restores the key after the test that blanks it.
    void SetUp() override {
        BuildSettings::getInstance()->set(BuildSettings::kApiHost, "time.test:8443");
        BuildSettings::getInstance()->set(BuildSettings::kServerTimeKey, kKey);
        BuildSettings::getInstance()->set(BuildSettings::kServerTimeIv, kIv);
        engine::DeviceClock::set(kDeviceNow);
        engine::HttpClient::getInstance()->setTransport(fake);
    }
    void TearDown() override { engine::HttpClient::getInstance()->setTransport(nullptr); }

    // One request answered by reply; waits for the answer.
    Answer ask(engine::FakeHttpTransport::Reply r) {
        // A fresh script per request: the fake repeats its last reply for a URL.
        fake = std::make_shared<engine::FakeHttpTransport>();
        engine::HttpClient::getInstance()->setTransport(fake);
        fake->addReply(kUrl, r);
        Answer a;
        KVServerTimeUtil::getInstance()->getDiffFromServerTime(
            [&a](bool ok, long offset) {
                ++a.calls;
                a.ok = ok;
                a.offset = offset;
            },
            5);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(drainUntil([&] { return a.calls > 0; }));
        return a;
    }

    std::shared_ptr<engine::FakeHttpTransport> fake = std::make_shared<engine::FakeHttpTransport>();
};

engine::FakeHttpTransport::Reply body(const std::string& text, long status = 200) {
    engine::FakeHttpTransport::Reply r;
    r.status = status;
    r.body = text;
    return r;
}

} // namespace

// With the device at 1735689600, a server time of 1735689597.3 differs by -2.7 and gives -2, not
// the -3 that rounding down would give. 1735689599.999 differs by -0.001 and gives 0.
TEST_F(KVServerTimeUtilTest, OffsetIsTheTruncatedDifference) {
    struct Case {
        const char* serverTime;
        long offset;
    };
    const Case cases[] = {
        {"1735689597.3", -2}, {"1735689605.9", 5}, {"1735689600", 0}, {"1735689599.999", 0}};
    for (const Case& c : cases) {
        LogCapture log;
        const Answer a = ask(body(reply(c.serverTime)));
        EXPECT_EQ(a.calls, 1) << c.serverTime;
        EXPECT_TRUE(a.ok) << c.serverTime;
        EXPECT_EQ(a.offset, c.offset) << c.serverTime;
        EXPECT_TRUE(log.contains("diff[" + std::to_string(c.offset) + "]"));
        // The log may show the offset but must not reveal the key.
        EXPECT_FALSE(log.contains(kKey));
    }
    // ask replaced the fixture's fake on each pass, so this looks at the transport of the last
    // case only.
    EXPECT_EQ(fake->transfers().back().url, kUrl);
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 5);
}

// Both requests start before either is answered, and the single scripted reply serves both. The
// newer request takes over, so the first callback must stay silent even though its transfer
// completes.
TEST_F(KVServerTimeUtilTest, OnlyTheLastOfTwoRequestsAnswersOnce) {
    fake->addReply(kUrl, body(reply("1735689610")));
    int first = 0, second = 0;
    long offset = 0;
    KVServerTimeUtil::getInstance()->getDiffFromServerTime([&](bool, long) { ++first; }, 5);
    KVServerTimeUtil::getInstance()->getDiffFromServerTime(
        [&](bool ok, long o) {
            ++second;
            // -999 marks a failed answer, so it can't be mistaken for the expected 1735689610 -
            // 1735689600 = 10.
            offset = ok ? o : -999;
        },
        5);
    ASSERT_TRUE(drainUntil([&] { return fake->transferCount() == 2 && second > 0; }));
    // Let the abandoned reply arrive as well.
    drainUntil([] { return false; }, 0.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(offset, 10);
}

// Every failure, from transport to number parsing, must end in exactly one callback with false and
// 0, so a caller is never left waiting.
TEST_F(KVServerTimeUtilTest, BadRepliesGiveFalseAndZero) {
    engine::FakeHttpTransport::Reply refused;
    refused.fail = true;
    struct Case {
        const char* what;
        engine::FakeHttpTransport::Reply reply;
    };
    // Sixteen letters with -nopad fill exactly one block, so the last decrypted byte is 'A' (65),
    // which is no valid padding length for 16-byte blocks. The short cipher's 20 Base64 characters
    // give 15 bytes, less than a block. "12ab" shows that a leading number isn't enough: the whole
    // text must be numeric.
    const Case cases[] = {
        {"status 500, not JSON", body("<html>Internal Server Error</html>", 500)},
        {"no connection", refused},
        {"empty body", body("")},
        {"not an object", body("[\"st\"]")},
        {"st not a text", body("{\"st\":17356}")},
        {"st empty", body("{\"st\":\"\"}")},
        {"st not Base64", body("{\"st\":\"***\"}")},
        {"bad padding", body(reply("AAAAAAAAAAAAAAAA", "-nopad"))},
        {"cipher cut short", body("{\"st\":\"hfQAbJW1Jj6DQSIavRdG\"}")},
        {"not a number", body(reply("12ab"))},
        {"negative", body(reply("-5"))},
        {"two points", body(reply("1.2.3"))},
    };
    for (const Case& c : cases) {
        const Answer a = ask(c.reply);
        EXPECT_EQ(a.calls, 1) << c.what;
        EXPECT_FALSE(a.ok) << c.what;
        EXPECT_EQ(a.offset, 0) << c.what;
    }
}

TEST_F(KVServerTimeUtilTest, WithoutKeySettingsNothingDecrypts) {
    // Only the setting is blanked. The reply is still encrypted with the real key, so the failure
    // comes from the client's side.
    BuildSettings::getInstance()->set(BuildSettings::kServerTimeKey, "");
    LogCapture log;
    const Answer a = ask(body(reply("1735689600")));
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(log.contains("key or IV is not set"));
}
