// The application delegate: launch, the trip to the background and back, and the ad results that reach
// the engine from the host's and the SDK's threads.

#include "AppDelegate.h"
#include "Data/GameData.h"
#include "Scene/LogoScene.h"
#include "Utils/BuildSettings.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/FakeHttpTransport.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/MessageBox.h"
#include "host/AppActivity.h"
#include "host/RewardedMovieSdk.h"
#include "support/EngineDriver.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"
#include "support/QueueWait.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Each test gets the delegate initialised by the native start hook but not launched, so it can
// choose when launch() runs and what is prepared before it.
class AppDelegateTest : public ::testing::Test {
protected:
    // The settings, the transport and both host fakes are in place before the start hook, so
    // nothing that runs from there on can reach a real server or miss a setting. The cast at the
    // end is unchecked: it relies on the hook having made an AppDelegate the application instance.
    void SetUp() override {
        BuildSettings::getInstance()->set(BuildSettings::kMovieAppId, "0123456789abcdef01234567");
        BuildSettings::getInstance()->set(BuildSettings::kApiHost, "api.test");
        BuildSettings::getInstance()->set(BuildSettings::kContentHost, "content.test");
        engine::HttpClient::getInstance()->setTransport(http);
        host::AppActivity::getInstance()->install();
        host::RewardedMovieSdk::getInstance()->install();
        lirra_android_app_init(nullptr);
        app = static_cast<AppDelegate*>(engine::Application::getInstance());
    }
    // The HTTP client is a singleton that outlives the fixture, so the fake transport is taken out
    // again and doesn't carry over into the next test.
    void TearDown() override { engine::HttpClient::getInstance()->setTransport(nullptr); }

    // The ASSERT leaves only this helper when launch() fails; the calling test goes on. The one
    // frame lets the director take up the first scene before a test looks at it.
    void launch() {
        ASSERT_TRUE(app->launch());
        driver.frames(1);
    }

    LogCapture log; // from the native start hook on
    GameWorld world;
    EngineDriver driver;
    // The client gets the same shared object, and the fixture keeps its own handle to read the
    // recorded transfers.
    std::shared_ptr<engine::FakeHttpTransport> http = std::make_shared<engine::FakeHttpTransport>();
    AppDelegate* app = nullptr;
};

// Returns what was registered since the last clearCalls(). In each call, argument 0 is the delay
// in seconds as a float and argument 2 the notification id as an int.
std::vector<host::HostCall> notifications() {
    return host::AppActivity::getInstance()->callsTo("onRegisterNotificationOnce");
}

} // namespace

TEST_F(AppDelegateTest, LaunchSetsTheDisplayTheTablesTheSdkAndTheSearchPathsThenRunsTheStartUp) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(director->getWinSize().height, 1136);
    EXPECT_EQ(world.scalar("SELECT app_ver FROM player WHERE id = 1"), "1.0.0");
    for (const char* table :
         {"player", "playerSetting", "playerChara", "playerItem", "playerStory", "playerTalk",
          "playerChatHistory", "PlayerChatTLHistory", "playerInformation"}) {
        // SQLite compares these names case-sensitively, so the capital P of PlayerChatTLHistory is
        // part of what is checked. A missing table gives "0".
        EXPECT_EQ(
            world.scalar(std::string("SELECT count(*) FROM sqlite_master WHERE name = '") + table + "'"), "1")
            << table;
    }
    EXPECT_EQ(host::RewardedMovieSdk::getInstance()->getAppId(), "0123456789abcdef01234567");

    // The order is part of the result. The size is asserted first because the indexes below would
    // otherwise run past the end, and the picked entries pin both ends and the step from the
    // csb/lirra paths to the shared ones at 19 and 20.
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 30u);
    EXPECT_EQ(paths[0], "csb/");
    EXPECT_EQ(paths[1], "csb/lirra/UI/res/");
    EXPECT_EQ(paths[19], "csb/lirra/OP/res/");
    EXPECT_EQ(paths[20], "csb/android_share/");
    EXPECT_EQ(paths[29], "material/sound/voice/");

    engine::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LogoScene*>(running->getChildren().at(0)), nullptr);
    EXPECT_EQ(log.count("lirra_android_app_init"), 1) << log.text();
    EXPECT_FALSE(app->launch()) << "launch runs once";
}

TEST_F(AppDelegateTest, AForegroundWithoutABackgroundDoesNothing) {
    launch();
    int events = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {AppDelegate::kEventComeToForegroundPre, AppDelegate::kEventComeToForeground}) {
        dispatcher->addCustomEventListener(name, [&events](engine::EventCustom*) { ++events; });
    }
    // The start-up's own clock request goes out on the client's thread: count from after it.
    auto clockRequests = [this] {
        // Counts by a piece of the URL, so transfers for other addresses don't disturb the
        // comparison.
        size_t n = 0;
        for (const auto& t : http->transfers()) {
            n += t.url.find("/api/st") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(drainUntil([&] { return clockRequests() >= 1; }));
    const size_t requests = clockRequests();
    // enterBackground() was never called, so there is no trip to return from. The second that
    // follows gives a wrongly posted event or a late request time to show up.
    app->enterForeground();
    driver.runFor(1.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(clockRequests(), requests);
}

TEST_F(AppDelegateTest, BackgroundBeforeTheStartUpEndsOnlyFlagsAndTheReturnResyncsAndPostsBoth) {
    launch();
    GameData* game = GameData::getInstance();
    ASSERT_FALSE(game->getReady());
    std::vector<std::string> events;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {AppDelegate::kEventComeToForegroundPre, AppDelegate::kEventComeToForeground}) {
        dispatcher->addCustomEventListener(name,
                                           [&events, name](engine::EventCustom*) { events.push_back(name); });
    }
    // Drops the calls made during launch, so the empty list below speaks for enterBackground()
    // alone.
    host::AppActivity::getInstance()->clearCalls();
    app->enterBackground();
    EXPECT_TRUE(game->getInBgFlg());
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(host::AppActivity::getInstance()->calls().empty()) << "nothing saved or planned";
    app->enterForeground();
    EXPECT_FALSE(game->getInBgFlg());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    // Only the first event comes at once. The second waits for the answer to the clock request,
    // which arrives through the client's thread, hence the wait with drainUntil.
    ASSERT_EQ(events.size(), 1u);
    // The clock request fails (no script): offline, and the closing event still comes.
    ASSERT_TRUE(drainUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], AppDelegate::kEventComeToForeground);
    EXPECT_TRUE(game->offlineMode);
    EXPECT_TRUE(engine::MessageBox::shown().empty()) << "the notice waits until the start-up has finished";
}

TEST_F(AppDelegateTest, BackgroundPlansTheNotificationsBySettingTalksAndTutorial) {
    struct Case {
        const char* name;
        const char* tutorialPhase;
        const char* notice;
        const char* logoutDays;
        bool talkUsed;
        bool cancels;
        std::vector<int> ids;
        float comeBackAfter;
    };
    // Id 1 needs the notice setting on and a talk used. Id 2 depends on the logout days alone and
    // comes even with the notice off: 3 days give 3 * 86400 = 259200 seconds, 0 days give none.
    // Before tutorial phase 6 nothing is planned and the old plans aren't cancelled either.
    const Case cases[] = {
        {"notice off, 3 days", "6", "0", "3", true, true, {2}, 3 * 86400.0f},
        {"notice on, no talk used", "6", "1", "3", false, true, {2}, 3 * 86400.0f},
        {"notice on, a talk used", "6", "1", "3", true, true, {1, 2}, 3 * 86400.0f},
        {"no reminder at 0 days", "6", "1", "0", true, true, {1}, 0},
        {"tutorial not finished", "5", "1", "3", true, false, {}, 0},
    };
    launch();
    GameData* game = GameData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.stage({});
        world.setting({{"localPush_logoutInterval", c.logoutDays}});
        world.load({{"tutorialPhase", c.tutorialPhase}, {"talkCount", "0"}, {"talkRecoverAt", "0"}});
        world.exec(std::string("UPDATE playerSetting SET notice = ") + c.notice);
        // init() comes after all database writes of the case, so the game state is read from the
        // new rows and not from the previous case. Ready must then be set, because a background
        // trip before that only raises the flag.
        game->init();
        game->setReady(true);
        game->offlineMode = false; // the start-up's clock request found no server
        if (c.talkUsed) {
            game->decreaseTalkCount();
        }
        host::AppActivity::getInstance()->clearCalls();
        app->enterBackground();
        EXPECT_EQ(host::AppActivity::getInstance()->callsTo("onCancelAll").size(), c.cancels ? 1u : 0u);
        std::vector<int> ids;
        for (const host::HostCall& call : notifications()) {
            // The ids are kept in call order, so {1, 2} also demands that id 1 is registered
            // first.
            ids.push_back(std::get<int>(call.args.at(2)));
            if (ids.back() == 2) {
                EXPECT_FLOAT_EQ(std::get<float>(call.args.at(0)), c.comeBackAfter);
            }
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_TRUE(game->getInBgFlg());
        // The trip is undone by hand instead of with enterForeground(), which would send a clock
        // request and post its events in the middle of the table.
        game->setInBgFlg(false);
        engine::Director::getInstance()->resume();
    }
}

TEST_F(AppDelegateTest, AdResultsFromForeignThreadsReachTheListenersOnTheEngineThread) {
    launch();
    // The movie SDK prepares its first movie on its own thread after launch: that fetch result must be
    // heard before the listeners below start counting.
    host::RewardedMovieSdk::getInstance()->waitIdle();
    // Waiting for the SDK only ensures that its result has been queued; this frame delivers it.
    driver.frames(1);
    GameData* game = GameData::getInstance();
    const std::thread::id engineThread = std::this_thread::get_id();
    // Filled inside the listener, because the thread and the flag have to be sampled at the moment
    // the event is heard.
    struct Heard {
        std::string name;
        bool onEngineThread;
        bool interstitialLoaded;
    };
    std::vector<Heard> heard;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const char* names[] = {"kAdsFetchCompleted", "kAdsDidShow",    "kAdsDidCompleteShow",
                           "kAdsDidHide",        "kAdsPlayFailed", "kInterstitialLoaded"};
    for (const char* name : names) {
        dispatcher->addCustomEventListener(name, [&, name](engine::EventCustom*) {
            heard.push_back(
                {name, std::this_thread::get_id() == engineThread, game->interstitialLoaded.load()});
        });
    }
    log.clear();
    // The first six codes stand in the order of the names above, so 200 belongs to
    // kInterstitialLoaded. 105 has no name: seven codes give six events and one logged failure.
    const int codes[] = {100, 101, 102, 103, 104, 200, 105};
    for (int code : codes) {
        host::AppActivity::getInstance()->fireAd(code);
    }
    // After this wait the host's thread has handed over every code, yet no frame has run, so an
    // event heard by now would have been dispatched on the wrong thread.
    host::AppActivity::getInstance()->waitIdle();
    EXPECT_TRUE(heard.empty()) << "nothing is heard on the host's thread";
    driver.frames(2);
    ASSERT_EQ(heard.size(), 6u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].name, names[i]);
        EXPECT_TRUE(heard[i].onEngineThread) << names[i];
    }
    // Entry 4 comes from code 104 and entry 5 from code 200. The flag changes between them, which
    // shows that it isn't raised early for the whole batch.
    EXPECT_FALSE(heard[4].interstitialLoaded);
    EXPECT_TRUE(heard[5].interstitialLoaded) << "set before the event is heard";
    EXPECT_EQ(log.failuresIn("dispatchAdEvent"), 1) << "code 105 is unknown";
}

TEST_F(AppDelegateTest, TheRewardedMovieSdkCallbacksBecomeAdCodes) {
    launch();
    std::vector<std::string> heard;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {"kAdsFetchCompleted", "kAdsDidShow", "kAdsDidCompleteShow", "kAdsDidHide"}) {
        dispatcher->addCustomEventListener(name,
                                           [&heard, name](engine::EventCustom*) { heard.push_back(name); });
    }
    host::RewardedMovieSdk* sdk = host::RewardedMovieSdk::getInstance();
    // The fetch that follows launch is let through and then cleared away, so the list starts with
    // the test's own prepare().
    sdk->waitIdle();
    driver.frames(2);
    heard.clear();
    sdk->setOutcome(host::RewardedMovieSdk::Outcome::Watched);
    sdk->prepare();
    sdk->play();
    sdk->waitIdle();
    driver.frames(2);
    // The second fetch after the hide comes without another prepare() from the test: a finished
    // movie is followed by the next one being made ready.
    EXPECT_EQ(heard, (std::vector<std::string>{"kAdsFetchCompleted", "kAdsDidShow", "kAdsDidCompleteShow",
                                               "kAdsDidHide", "kAdsFetchCompleted"}));
}
