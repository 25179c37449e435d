/*
 * Checks both directions of the link between the game and its host activity. Calls from the game
 * go through HostBridge by class, method name and signature, and the host records each one with
 * its arguments and answers value calls from its profile. Calls to the game are fired by the host
 * through a set of exports, normally on the host's own thread, and reach game data only when the
 * engine's task queue is drained. The host is one shared instance, so its profile, exports and
 * call record carry over from one test to the next unless a test sets them again.
 */
#include "host/AppActivity.h"
#include "engine/HostBridge.h"
#include "engine/TaskQueue.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using engine::HostArg;
using host::AppActivity;

constexpr const char* kClass = "jp/co/kelvani/lirra/AppActivity";

// Turns recorded arguments into one comparable line: strings in single quotes, floats with the six
// decimals of std::to_string, items joined by commas. The quotes keep the text '1' apart from the
// number 1, and one empty string ('') apart from no arguments at all.
std::string describe(const std::vector<HostArg>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty()) {
            out += ",";
        }
        if (auto s = std::get_if<std::string>(&a)) {
            out += "'" + *s + "'";
        } else if (auto i = std::get_if<int>(&a)) {
            out += std::to_string(*i);
        } else if (auto f = std::get_if<float>(&a)) {
            out += std::to_string(*f);
        } else {
            // Reached when the argument is none of the three types above; std::get throws if it is
            // not a bool either, so a new HostArg type needs its own branch.
            out += std::get<bool>(a) ? "true" : "false";
        }
    }
    return out;
}

TEST(AppActivity, EveryMethodIsThereUnderItsSignatureAndEachCallIsRecorded) {
    AppActivity* host = AppActivity::getInstance();
    host->install();
    auto* b = engine::HostBridge::getInstance();
    const char* s = "x";
    // One row per host method. call makes the bridge call and returns true if it went through or,
    // for a method with a result, if the result is the expected one; recorded is the describe()
    // text of the arguments the host must have noted.
    struct Case {
        const char* name;
        const char* sig;
        std::function<bool()> call;
        const char* recorded;
    };
    // JNI descriptor of a Java string, spliced into the signatures below: "(" + S + "I)V" takes a
    // string and an int and returns nothing.
    const std::string S = "Ljava/lang/String;";
    // Row order matters for the text field: initTextField sets the text that getTextFieldString
    // expects, and setTextFieldString replaces it afterwards. The version 1.0.0 and the language
    // ja are expected without any setProfile() call in this test, so they depend on the profile
    // the host holds at that point.
    const Case cases[] = {
        {"initBanner", "(Ljava/lang/String;)V",
         [&] { return b->callStaticVoidMethod(kClass, "initBanner", "(" + S + ")V", "ban"); }, "'ban'"},
        {"initInterstitial", "",
         [&] { return b->callStaticVoidMethod(kClass, "initInterstitial", "(" + S + ")V", "int"); }, "'int'"},
        {"initInterstitialSetting", "",
         [&] {
             return b->callStaticVoidMethod(kClass, "initInterstitialSetting", "(" + S + "I)V", "set", 3);
         },
         "'set',3"},
        {"startBanner", "", [&] { return b->callStaticVoidMethod(kClass, "startBanner", "()V"); }, ""},
        {"stopBanner", "", [&] { return b->callStaticVoidMethod(kClass, "stopBanner", "()V"); }, ""},
        {"releaseBanner", "", [&] { return b->callStaticVoidMethod(kClass, "releaseBanner", "()V"); }, ""},
        {"startInterstitial", "", [&] { return b->callStaticVoidMethod(kClass, "startInterstitial", "()V"); },
         ""},
        {"stopInterstitial", "", [&] { return b->callStaticVoidMethod(kClass, "stopInterstitial", "()V"); },
         ""},
        {"releaseInterstitial", "",
         [&] { return b->callStaticVoidMethod(kClass, "releaseInterstitial", "()V"); }, ""},
        {"startInterstitialSetting", "",
         [&] { return b->callStaticVoidMethod(kClass, "startInterstitialSetting", "()V"); }, ""},
        {"stopInterstitialSetting", "",
         [&] { return b->callStaticVoidMethod(kClass, "stopInterstitialSetting", "()V"); }, ""},
        {"releaseInterstitialSetting", "",
         [&] { return b->callStaticVoidMethod(kClass, "releaseInterstitialSetting", "()V"); }, ""},
        {"onLaunchBrowser", "",
         [&] {
             return b->callStaticVoidMethod(kClass, "onLaunchBrowser", "(" + S + ")V", "https://e.example/");
         },
         "'https://e.example/'"},
        {"initTextField", "",
         [&] {
             // Four floats and then the string, in the order the signature gives; 1.0f shows up in
             // the record as 1.000000.
             return b->callStaticVoidMethod(kClass, "initTextField", "(FFFF" + S + ")V", 1.0f, 2.0f, 3.0f,
                                            4.0f, "名前");
         },
         "1.000000,2.000000,3.000000,4.000000,'名前'"},
        {"setTextFieldVisible", "",
         [&] { return b->callStaticVoidMethod(kClass, "setTextFieldVisible", "(Z)V", true); }, "true"},
        {"getTextFieldString", "",
         [&] { return b->callStaticStringMethod(kClass, "getTextFieldString", "()" + S) == "名前"; }, ""},
        {"setTextFieldString", "",
         [&] { return b->callStaticVoidMethod(kClass, "setTextFieldString", "(" + S + ")V", "新"); }, "'新'"},
        {"deleteKeyboard", "", [&] { return b->callStaticVoidMethod(kClass, "deleteKeyboard", "()V"); }, ""},
        {"isAdTrackingEnabled", "",
         [&] { return b->callStaticBooleanMethod(kClass, "isAdTrackingEnabled", "()Z"); }, ""},
        {"isInstalledApp", "",
         [&] { return !b->callStaticBooleanMethod(kClass, "isInstalledApp", "(" + S + ")Z", "jp.other"); },
         "'jp.other'"},
        {"trackInAppActivity", "",
         [&] {
             return b->callStaticVoidMethod(kClass, "trackInAppActivity", "(" + S + S + ")V", "chatAnswer",
                                            "1");
         },
         "'chatAnswer','1'"},
        {"trackNewUserFunnel", "",
         [&] { return b->callStaticVoidMethod(kClass, "trackNewUserFunnel", "(" + S + S + ")V", "a", "b"); },
         "'a','b'"},
        {"trackInAppPurchasing", "",
         [&] {
             return b->callStaticVoidMethod(kClass, "trackInAppPurchasing", "(" + S + S + ")V", "a", "b");
         },
         "'a','b'"},
        {"showMsg", "",
         [&] { return b->callStaticVoidMethod(kClass, "showMsg", "(" + S + ")V", "通信エラー"); },
         "'通信エラー'"},
        {"showMsgReview", "",
         [&] {
             // All five are strings, so "0" and "1" are recorded in quotes, and the empty last one
             // still appears, as ''.
             return b->callStaticVoidMethod(kClass, "showMsgReview", "(" + S + S + S + S + S + ")V", "t", "m",
                                            "0", "1", "");
         },
         "'t','m','0','1',''"},
        {"getVerString", "",
         [&] { return b->callStaticStringMethod(kClass, "getVerString", "()" + S) == "1.0.0"; }, ""},
        {"getAdvertisingId", "",
         [&] { return !b->callStaticStringMethod(kClass, "getAdvertisingId", "()" + S).empty(); }, ""},
        {"getLanguage", "",
         [&] { return b->callStaticStringMethod(kClass, "getLanguage", "()" + S) == "ja"; }, ""},
        {"getUserAgent", "",
         [&] { return !b->callStaticStringMethod(kClass, "getUserAgent", "()" + S).empty(); }, ""},
        {"requestStoragePermission", "",
         [&] { return b->callStaticVoidMethod(kClass, "requestStoragePermission", "()V"); }, ""},
        {"restartApp", "", [&] { return b->callStaticVoidMethod(kClass, "restartApp", "()V"); }, ""},
        {"reloadIntent", "", [&] { return b->callStaticVoidMethod(kClass, "reloadIntent", "()V"); }, ""},
        {"onInitNotification", "",
         [&] { return b->callStaticVoidMethod(kClass, "onInitNotification", "()V"); }, ""},
        {"onRegisterNotificationOnce", "",
         [&] {
             // A float, a string and an int in one call, to see that mixed types keep their order
             // and kind: 60.000000, 't', 100.
             return b->callStaticVoidMethod(kClass, "onRegisterNotificationOnce", "(F" + S + "I)V", 60.0f,
                                            "t", 100);
         },
         "60.000000,'t',100"},
        {"onCancelAll", "", [&] { return b->callStaticVoidMethod(kClass, "onCancelAll", "(I)V", 101); },
         "101"},
        {"onSetSubscription", "",
         [&] { return b->callStaticVoidMethod(kClass, "onSetSubscription", "(Z)V", false); }, "false"},
        {"onShareFacebook", "",
         [&] {
             return b->callStaticVoidMethod(kClass, "onShareFacebook", "(" + S + S + ")V", s,
                                            "/w/screenshot.jpg");
         },
         "'x','/w/screenshot.jpg'"},
        {"onShareTwitter", "",
         [&] { return b->callStaticVoidMethod(kClass, "onShareTwitter", "(" + S + S + ")V", s, "p"); },
         "'x','p'"},
        {"onShareLine", "",
         [&] { return b->callStaticVoidMethod(kClass, "onShareLine", "(" + S + S + ")V", s, "p"); },
         "'x','p'"},
        {"onSaveImageToPhotos", "",
         [&] { return b->callStaticVoidMethod(kClass, "onSaveImageToPhotos", "(" + S + ")V", "p"); }, "'p'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the shared record before each row, so that the size check below means exactly
        // one entry came from this call.
        host->clearCalls();
        EXPECT_TRUE(c.call());
        auto calls = host->calls();
        // Has to be an ASSERT, since calls[0] is read next. It ends the whole test, not just this
        // row; the trace above names the row that failed.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.name);
        EXPECT_EQ(describe(calls[0].args), c.recorded);
    }
    // Clearing the record does not touch the text field: the text from setTextFieldString and the
    // visibility set by setTextFieldVisible are still there after the last row.
    EXPECT_EQ(host->getTextFieldString(), "新");
    EXPECT_TRUE(host->isTextFieldVisible());
}

TEST(AppActivity, ValueCallsAnswerFromTheProfile) {
    AppActivity* host = AppActivity::getInstance();
    host->install();
    host::HostProfile profile;
    profile.appVersion = "2.3.4";
    profile.userAgent = "UA/1";
    profile.language = "en";
    profile.advertisingId = "ad-id";
    profile.adTrackingEnabled = false;
    profile.installedPackages = {"jp.co.kelvani.other"};
    host->setProfile(profile);
    auto* b = engine::HostBridge::getInstance();
    const std::string S = "Ljava/lang/String;";
    EXPECT_EQ(b->callStaticStringMethod(kClass, "getVerString", "()" + S), "2.3.4");
    EXPECT_EQ(b->callStaticStringMethod(kClass, "getUserAgent", "()" + S), "UA/1");
    EXPECT_EQ(b->callStaticStringMethod(kClass, "getLanguage", "()" + S), "en");
    EXPECT_EQ(b->callStaticStringMethod(kClass, "getAdvertisingId", "()" + S), "ad-id");
    EXPECT_FALSE(b->callStaticBooleanMethod(kClass, "isAdTrackingEnabled", "()Z"));
    EXPECT_TRUE(b->callStaticBooleanMethod(kClass, "isInstalledApp", "(" + S + ")Z", "jp.co.kelvani.other"));
    // Only a whole package name counts: this one is merely the beginning of the installed one.
    EXPECT_FALSE(b->callStaticBooleanMethod(kClass, "isInstalledApp", "(" + S + ")Z", "jp.co.kelvani"));
    // An empty user agent is an answer too (the game then asks again).
    profile.userAgent = "";
    // The edited profile is handed over again, so the test does not depend on the host noticing a
    // change to the local variable.
    host->setProfile(profile);
    EXPECT_EQ(b->callStaticStringMethod(kClass, "getUserAgent", "()" + S), "");
    // One call answered UA/1 and one answered with the empty text. The getUserAgent call of the
    // test above is no longer in the record, because its later rows cleared it.
    EXPECT_EQ(host->callsTo("getUserAgent").size(), 2u);
}

// Stand-ins of the game's exports: they run where the host calls them and hand their work to the engine
// queue, as the game's ad callable does.
std::atomic<int> exportCalls{0};
// Written on whichever thread runs the export and read by the test, hence atomic. Each call
// overwrites it, so it tells about the latest export only.
std::atomic<bool> exportOnHostThread{false};
std::vector<std::string> gameSaw; // touched on the engine (test) thread only

void recordExport(const std::string& what) {
    ++exportCalls;
    exportOnHostThread = AppActivity::getInstance()->isHostThread();
    // The task runs after this function has returned, so it captures its own copy of the text; a
    // reference to what would dangle by then.
    engine::TaskQueue::getInstance()->post([what] { gameSaw.push_back(what); });
}

TEST(AppActivity, CallbacksFromTheHostThreadReachTheGameOnlyThroughTheEngineQueue) {
    AppActivity* host = AppActivity::getInstance();
    AppActivity::Exports exports;
    // The four callables capture nothing and report through recordExport() and the variables
    // above, which are not reset: the counts expected below, 4 and then 5, start from a fresh
    // process.
    exports.cbAd = [](engine::HostEnv*, engine::HostClass*, int32_t code) {
        recordExport("ad " + std::to_string(code));
    };
    exports.cbReview = [](engine::HostEnv*, engine::HostClass*, int32_t b) {
        recordExport("review " + std::to_string(b));
    };
    exports.cbShare = [](engine::HostEnv*, engine::HostClass*) { recordExport("share"); };
    exports.cbRequestPermission = [](engine::HostEnv*, engine::HostClass*, int32_t v) {
        recordExport("permission " + std::to_string(v));
    };
    host->setExports(exports);

    host->fireAd(200);
    host->fireReview(1);
    host->fireShare();
    host->fireRequestPermission(2);
    // The exports run on another thread, so the counter and the flag may be read only after this
    // wait. It does not run the tasks they posted, which is why gameSaw must still be empty.
    host->waitIdle();
    EXPECT_EQ(exportCalls, 4);
    EXPECT_TRUE(exportOnHostThread);
    EXPECT_TRUE(gameSaw.empty()); // nothing reached the game before the engine thread drained
    // Runs the posted tasks on this thread, in the order the four calls were fired.
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"ad 200", "review 1", "share", "permission 2"}));

    // Here the export runs inside fireAd() itself, so no wait is needed before the checks. Its "ad
    // 100" task is queued as well but not drained in this test.
    host->fireAd(100, AppActivity::From::CallingThread);
    EXPECT_EQ(exportCalls, 5);
    EXPECT_FALSE(exportOnHostThread);
}

TEST(AppActivity, FiringWithoutTheGamesExportsIsLoggedAndDoesNothing) {
    AppActivity* host = AppActivity::getInstance();
    // An empty set replaces the callables the shared host may still hold from the test above.
    host->setExports(AppActivity::Exports());
    LogCapture log;
    host->fireAd(200);
    host->fireShare(AppActivity::From::CallingThread);
    // fireAd() goes by way of the host thread, so its message is sure to be in the log only after
    // this wait.
    host->waitIdle();
    EXPECT_TRUE(log.contains("cbAd is not exported")) << log.text();
    EXPECT_TRUE(log.contains("cbShare is not exported")) << log.text();
}

} // namespace
