/*
 * Drives the native bridges for ads, common services, notifications and sharing against
 * host::AppActivity, which records the calls it receives. Requests are compared by method name and
 * argument list. Answers come back through the cb functions, called directly or fired by the
 * activity from a chosen thread. Review, share and permission answers wait in engine::TaskQueue
 * until it is drained or the Director takes a step, whereas ad results run at once on the thread
 * that delivers them. Callables capture locals of the test by reference, so queued answers have to
 * be drained before the test ends.
 */
#include "Framework/AdNativeBridge.h"
#include "Framework/CommonNativeBridge.h"
#include "Framework/NotificationNativeBridge.h"
#include "Framework/ShareNativeBridge.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/TaskQueue.h"
#include "host/AppActivity.h"
#include "support/MasterDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace NativeExt;
using Args = std::vector<engine::HostArg>;

namespace {

class NativeExtTest : public ::testing::Test {
protected:
    // One test unregisters all host methods, so the activity is installed anew for each test.
    // Clearing comes second, so that a test starts with an empty call list.
    void SetUp() override {
        activity()->install();
        activity()->clearCalls();
    }

    static host::AppActivity* activity() { return host::AppActivity::getInstance(); }

    // The only call the host saw.
    static host::HostCall onlyCall() {
        // EXPECT is used since ASSERT can't return from a function with a result. With no recorded
        // call the empty HostCall avoids indexing an empty list, and the caller's comparison of
        // the method name then fails as well.
        const auto calls = activity()->calls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? host::HostCall{} : calls[0];
    }
};

// Makes sure the argument holds text: a bare string literal decays to const char*, which C++ also
// converts implicitly to bool.
std::string S(const char* s) {
    return s;
}

} // namespace

TEST_F(NativeExtTest, EveryRequestReachesTheHostWithItsSignatureAndArguments) {
    struct Case {
        // Wrapped in a callable so that the request runs inside the loop, after the calls of the
        // previous case were cleared.
        std::function<void()> request;
        const char* method;
        // Written with the types the host receives: initTextField is given the ints 20, 300 and
        // 40, but its parameters are floats, so 20.0f, 300.0f and 40.0f are expected.
        Args args;
    };
    // Does nothing because no answer is sent in this test. It is copied into the two showReview
    // cases, and the argument lists there show that the callable itself is not passed to the host.
    const std::function<void(int)> onReview = [](int) {};
    // A few entries pin more than forwarding. A null callable for showMsgBox still sends the
    // message, a null last label for showReview arrives as an empty text, and cancelAll takes no
    // argument yet hands 101 to the host.
    const Case cases[] = {
        {[] { AdNativeBridge::startBanner(); }, "startBanner", {}},
        {[] { AdNativeBridge::stopBanner(); }, "stopBanner", {}},
        {[] { AdNativeBridge::releaseBanner(); }, "releaseBanner", {}},
        {[] { AdNativeBridge::startInterstitial(); }, "startInterstitial", {}},
        {[] { AdNativeBridge::stopInterstitial(); }, "stopInterstitial", {}},
        {[] { AdNativeBridge::releaseInterstitial(); }, "releaseInterstitial", {}},
        {[] { AdNativeBridge::startInterstitialSetting(); }, "startInterstitialSetting", {}},
        {[] { AdNativeBridge::stopInterstitialSetting(); }, "stopInterstitialSetting", {}},
        {[] { AdNativeBridge::releaseInterstitialSetting(); }, "releaseInterstitialSetting", {}},
        {[] { CommonNativeBridge::launchBrowser("https://example.com/a?b=c"); },
         "onLaunchBrowser",
         {S("https://example.com/a?b=c")}},
        {[] { CommonNativeBridge::initTextField(10.5f, 20, 300, 40, "なまえ"); },
         "initTextField",
         {10.5f, 20.0f, 300.0f, 40.0f, S("なまえ")}},
        {[] { CommonNativeBridge::setTextFieldVisible(true); }, "setTextFieldVisible", {true}},
        {[] { CommonNativeBridge::setTextFieldString("abc"); }, "setTextFieldString", {S("abc")}},
        {[] { CommonNativeBridge::deleteKeyboard(); }, "deleteKeyboard", {}},
        {[] { CommonNativeBridge::trackInAppActivity("quiz", "charaId:2"); },
         "trackInAppActivity",
         {S("quiz"), S("charaId:2")}},
        {[] { CommonNativeBridge::trackNewUserFunnel("a", "b"); }, "trackNewUserFunnel", {S("a"), S("b")}},
        {[] { CommonNativeBridge::trackInAppPurchasing("c", "d"); },
         "trackInAppPurchasing",
         {S("c"), S("d")}},
        {[] { CommonNativeBridge::showMsgBox("通信に失敗しました。", nullptr); },
         "showMsg",
         {S("通信に失敗しました。")}},
        {[=] { CommonNativeBridge::showReview(onReview, "title", "msg", "yes", "later", "never"); },
         "showMsgReview",
         {S("title"), S("msg"), S("yes"), S("later"), S("never")}},
        {[=] { CommonNativeBridge::showReview(onReview, "title", "msg", "yes", "later", nullptr); },
         "showMsgReview",
         {S("title"), S("msg"), S("yes"), S("later"), S("")}},
        {[] { CommonNativeBridge::requestStoragePermission([](bool) {}); }, "requestStoragePermission", {}},
        {[] { CommonNativeBridge::restartApp(); }, "restartApp", {}},
        {[] { CommonNativeBridge::reloadIntent(); }, "reloadIntent", {}},
        {[] { NotificationNativeBridge::initNotification(); }, "onInitNotification", {}},
        {[] { NotificationNativeBridge::registerNotificationOnce(3600.5f, "おかえり", 2); },
         "onRegisterNotificationOnce",
         {3600.5f, S("おかえり"), 2}},
        {[] { NotificationNativeBridge::cancelAll(); }, "onCancelAll", {101}},
        {[] { NotificationNativeBridge::setSubscription(false); }, "onSetSubscription", {false}},
        {[] { ShareNativeBridge::shareFacebookRun("t", "/w/screenshot.jpg"); },
         "onShareFacebook",
         {S("t"), S("/w/screenshot.jpg")}},
        {[] { ShareNativeBridge::shareTwitterRun("t", "/w/screenshot.jpg"); },
         "onShareTwitter",
         {S("t"), S("/w/screenshot.jpg")}},
        {[] { ShareNativeBridge::shareLineRun("t", "/w/screenshot.jpg"); },
         "onShareLine",
         {S("t"), S("/w/screenshot.jpg")}},
        {[] { ShareNativeBridge::saveImageToPhotos("/w/still.jpg"); },
         "onSaveImageToPhotos",
         {S("/w/still.jpg")}},
    };
    for (const Case& c : cases) {
        // The comparison of the arguments is a plain EXPECT_TRUE that prints no values, so the
        // trace is what names the failing request.
        SCOPED_TRACE(c.method);
        activity()->clearCalls();
        c.request();
        const host::HostCall call = onlyCall();
        EXPECT_EQ(call.method, c.method);
        EXPECT_TRUE(call.args == c.args);
    }
}

TEST_F(NativeExtTest, AdUnitIdsComeFromTheSdkIdTable) {
    MasterDatabase db;
    // The table has to be in place before the init calls, which pass no unit id themselves. Each
    // is matched by the name column, so initBanner sends the android_id of the row BANNER.
    ASSERT_TRUE(db.write("sdk_ids",
                         {{"id", MasterDatabase::kKey},
                          {"name", MasterDatabase::kText},
                          {"android_id", MasterDatabase::kText}},
                         {{"1", "BANNER", "ca-banner"},
                          {"2", "INTERSTITIAL", "ca-inter"},
                          {"3", "INTERSTITIAL_SETTING", "ca-setting"}}));
    AdNativeBridge::initBanner();
    AdNativeBridge::initInterstitial();
    AdNativeBridge::initInterstitialSetting(4);
    const auto calls = activity()->calls();
    // Asserted, because the lines below index the three calls. Their order is the order of the
    // requests.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "initBanner");
    EXPECT_TRUE(calls[0].args == Args{S("ca-banner")});
    EXPECT_EQ(calls[1].method, "initInterstitial");
    EXPECT_TRUE(calls[1].args == Args{S("ca-inter")});
    EXPECT_EQ(calls[2].method, "initInterstitialSetting");
    // The extra parentheses are needed: the comma inside the braces would otherwise split the
    // macro argument in two.
    EXPECT_TRUE((calls[2].args == Args{S("ca-setting"), 4}));
}

TEST_F(NativeExtTest, ValueCallsAnswerFromTheHost) {
    host::HostProfile profile;
    profile.appVersion = "2.3.1";
    profile.language = "ja";
    profile.advertisingId = "ad-id";
    profile.adTrackingEnabled = false;
    profile.installedPackages = {"jp.co.example.other"};
    // The profile must be handed over before the getters run, since their answers are read from it
    // through the host.
    activity()->setProfile(profile);

    EXPECT_EQ(CommonNativeBridge::getAppVersion(), "2.3.1");
    EXPECT_EQ(CommonNativeBridge::getLanguage(), "ja");
    EXPECT_EQ(CommonNativeBridge::getAdId(), "ad-id");
    EXPECT_FALSE(CommonNativeBridge::isAdTrackingEnabled());
    EXPECT_TRUE(CommonNativeBridge::isInstalledApp("jp.co.example.other"));
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("jp.co.example.none"));
    // Set and get both go through the host, so the text must survive the way out and back
    // unchanged.
    CommonNativeBridge::setTextFieldString("入力");
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "入力");
    // The host's method has another name than the bridge's: getAppVersion arrives as getVerString,
    // and reading the version once makes one call.
    EXPECT_EQ(activity()->callsTo("getVerString").size(), 1u);
    // Index 1 is the second question, the one about the package that isn't installed.
    EXPECT_TRUE(activity()->callsTo("isInstalledApp")[1].args == Args{S("jp.co.example.none")});
}

TEST_F(NativeExtTest, UserAgentIsAskedOnceUnlessTheAnswerIsEmpty) {
    host::HostProfile profile;
    profile.userAgent = "";
    activity()->setProfile(profile);
    // An empty answer is not kept, so asking twice reaches the host twice.
    EXPECT_EQ(CommonNativeBridge::getUserAgent(), "");
    EXPECT_EQ(CommonNativeBridge::getUserAgent(), "");
    EXPECT_EQ(activity()->callsTo("getUserAgent").size(), 2u);

    profile.userAgent = "UA/1";
    activity()->setProfile(profile);
    EXPECT_EQ(CommonNativeBridge::getUserAgent(), "UA/1");
    // The host now has a new answer, but the stored UA/1 is returned without asking. The count
    // below is therefore 3: two empty answers and the one that gave UA/1.
    profile.userAgent = "UA/2";
    activity()->setProfile(profile);
    EXPECT_EQ(CommonNativeBridge::getUserAgent(), "UA/1");
    EXPECT_EQ(activity()->callsTo("getUserAgent").size(), 3u);
}

TEST_F(NativeExtTest, WithoutTheHostMethodsNothingIsCalledAndResultsAreEmpty) {
    // Has to follow the install in SetUp, which registers the methods. From here on text getters
    // give an empty string and yes-or-no getters give false.
    engine::HostBridge::getInstance()->unregisterAll();
    EXPECT_EQ(CommonNativeBridge::getAppVersion(), "");
    EXPECT_EQ(CommonNativeBridge::getUserAgent(), "");
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "");
    EXPECT_FALSE(CommonNativeBridge::isAdTrackingEnabled());
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("x"));
    NotificationNativeBridge::cancelAll();
    AdNativeBridge::startBanner();

    // The request's callable stays stored: a late answer still reaches it.
    int answered = -1;
    CommonNativeBridge::showReview([&](int b) { answered = b; }, "t", "m", "a", "b", nullptr);
    // Covers everything since the unregistering: the getters, the two void requests and showReview
    // itself.
    EXPECT_TRUE(activity()->calls().empty());
    CommonNativeBridge::cbReview(1);
    // The answer runs during the drain, on this thread, while answered is still in scope.
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(answered, 1);
}

TEST_F(NativeExtTest, OneShotAnswersRunOnceAndKeepACallableStoredFromInside) {
    std::vector<std::string> seen;
    // The first answer opens the next dialog, as the review flow does.
    CommonNativeBridge::showReview(
        [&](int button) {
            // This runs inside the first answer and stores the next callable under the same slot.
            // The bridge must therefore take the running callable out before calling it: clearing
            // the slot afterwards would erase the follow-up, and overwriting it in place would
            // destroy captures still in use.
            seen.push_back("first " + std::to_string(button));
            CommonNativeBridge::showReview([&](int b) { seen.push_back("second " + std::to_string(b)); },
                                           "t2", "m2", "a", "b", nullptr);
        },
        "t", "m", "a", "b", "c");
    CommonNativeBridge::cbReview(2);
    CommonNativeBridge::cbReview(0); // the same dialog answered twice: reaches the follow-up only
    // Both answers are handled by now: 2 ran the first callable, which stored the second, and 0
    // then used that one up.
    engine::TaskQueue::getInstance()->drain();
    // Nothing is stored any more, so this answer must leave seen with its two entries.
    CommonNativeBridge::cbReview(1);
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"first 2", "second 0"}));

    int shares = 0;
    // The first answer adds 1 and stores a callable that adds 10, the second answer uses that, and
    // the third finds nothing: 1 + 10 = 11. A follow-up that stayed stored would give 21.
    ShareNativeBridge::setCallFunc([&] {
        ++shares;
        ShareNativeBridge::setCallFunc([&] { shares += 10; });
    });
    ShareNativeBridge::cbShare();
    engine::TaskQueue::getInstance()->drain();
    ShareNativeBridge::cbShare();
    ShareNativeBridge::cbShare();
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(shares, 11);

    std::vector<bool> grants;
    CommonNativeBridge::requestStoragePermission([&](bool g) { grants.push_back(g); });
    CommonNativeBridge::cbRequestPermission(true);
    // The second answer has no callable left, so the refusal is not recorded and grants holds the
    // single true.
    CommonNativeBridge::cbRequestPermission(false);
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(grants, std::vector<bool>{true});

    int closed = 0;
    CommonNativeBridge::showMsgBox("m", [&] { ++closed; });
    CommonNativeBridge::cbShowMsgBox();
    // Closing the same box twice must count once.
    CommonNativeBridge::cbShowMsgBox();
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(closed, 1);
}

TEST_F(NativeExtTest, AnswersFromTheHostThreadRunOnTheEngineThread) {
    const std::thread::id engineThread = std::this_thread::get_id();
    std::thread::id reviewThread, shareThread, permissionThread;
    // -1 and false differ from what the answers below deliver, so an unchanged value means that
    // the callable has not run.
    int button = -1;
    bool granted = false;
    CommonNativeBridge::showReview(
        [&](int b) {
            button = b;
            reviewThread = std::this_thread::get_id();
        },
        "t", "m", "a", "b", nullptr);
    ShareNativeBridge::setCallFunc([&] { shareThread = std::this_thread::get_id(); });
    CommonNativeBridge::requestStoragePermission([&](bool g) {
        granted = g;
        permissionThread = std::this_thread::get_id();
    });

    activity()->fireReview(1, host::AppActivity::From::HostThread);
    activity()->fireShare(host::AppActivity::From::HostThread);
    // A Java boolean or int: any value but 0 is granted.
    activity()->fireRequestPermission(2, host::AppActivity::From::HostThread);
    // Waits for the host thread to finish its three deliveries; without this the checks on button
    // and the pending count would race with it.
    activity()->waitIdle();
    EXPECT_EQ(button, -1) << "nothing runs on the host's thread";
    // One queued entry for each of the review, share and permission answers.
    EXPECT_EQ(engine::TaskQueue::getInstance()->pending(), 3u);

    // The next frame drains the engine queue first.
    engine::Director::getInstance()->step(1.0f / 30.0f);
    EXPECT_EQ(button, 1);
    EXPECT_TRUE(granted);
    // A default-constructed thread id equals that of no running thread, so these comparisons also
    // prove that the callables ran.
    EXPECT_EQ(reviewThread, engineThread);
    EXPECT_EQ(shareThread, engineThread);
    EXPECT_EQ(permissionThread, engineThread);
}

TEST_F(NativeExtTest, AdResultsReachTheInstalledCallableEveryTime) {
    activity()->fireAd(200, host::AppActivity::From::CallingThread); // nothing installed: nothing happens
    // Atomic, because the ad callable runs on the host thread itself and doesn't pass through the
    // engine queue as the answers above do.
    std::atomic<int> count{0};
    std::atomic<int> last{0};
    AdNativeBridge::setAdCallBack([&](int code) {
        ++count;
        last = code;
    });
    activity()->fireAd(200, host::AppActivity::From::HostThread);
    activity()->fireAd(200, host::AppActivity::From::HostThread);
    // Both host deliveries must be over before the direct call below, or last could end up as 200
    // instead of 103.
    activity()->waitIdle();
    AdNativeBridge::cbAd(AdNativeBridge::kMovieClosed);
    // Two results from the host thread and one direct call, with no drain in between. The result
    // fired before the installation is not made up for later.
    EXPECT_EQ(count.load(), 3);
    EXPECT_EQ(last.load(), 103);
}

TEST(ShareNativeBridge, PlainShareFormsAnswerAtOnceWithoutTheHost) {
    std::vector<std::string> answers;
    // The answers are checked right after the calls, without a drain, so they must arrive before
    // each share function returns. Facebook answers with an empty text, while Twitter and Line
    // hand the shared text back.
    auto collect = [&](bool ok, std::string text) { answers.push_back((ok ? "ok:" : "ng:") + text); };
    ShareNativeBridge::shareFacebook("text", "url", collect);
    ShareNativeBridge::shareTwitter("text", "url", collect);
    ShareNativeBridge::shareLine("text", "url", collect);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok:", "ok:text", "ok:text"}));
    EXPECT_FALSE(NotificationNativeBridge::canRecieveEnabledNotification());
}
