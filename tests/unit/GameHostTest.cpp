/*
 * Drives GameData through a recording host activity and compares the calls it makes, in order and
 * with their arguments. Each test installs the host profile, fills a GameWorld with tables and
 * then calls load(), because version and tables have to be there when the game state is built. The
 * recorded arguments are joined into one text per call, so a whole sequence can be checked as a
 * list. Answers go the other way as well: the review test fires a dialog button and looks for the
 * browser call that follows.
 */
#include "Data/GameData.h"
#include "Data/StoryData.h"
#include "engine/TaskQueue.h"
#include "host/AppActivity.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

// The rules of the game state that go through the host activity: installed apps, the running version,
// the review dialog, the browser and analytics.

namespace {

using Args = std::vector<engine::HostArg>;

host::AppActivity* activity() {
    return host::AppActivity::getInstance();
}

// The host answers as this device before the game state is created.
void installHost(const std::string& appVersion, std::set<std::string> packages = {}) {
    // The existing profile is changed and not replaced, so fields that aren't named here keep
    // their values. Clearing the calls last lets each test count from zero.
    activity()->install();
    host::HostProfile profile = activity()->getProfile();
    profile.appVersion = appVersion;
    profile.installedPackages = std::move(packages);
    activity()->setProfile(profile);
    activity()->clearCalls();
}

// Gives one text per recorded call of the method, its arguments joined by "|". An empty argument
// stays visible as a bare separator: "" and "a" become "|a". All arguments must be text, since
// std::get throws on any other type.
std::vector<std::string> texts(const std::string& method) {
    std::vector<std::string> out;
    for (const host::HostCall& call : activity()->callsTo(method)) {
        std::string joined;
        for (size_t i = 0; i < call.args.size(); ++i) {
            joined += (i == 0 ? "" : "|") + std::get<std::string>(call.args[i]);
        }
        out.push_back(joined);
    }
    return out;
}

} // namespace

TEST(GameHost, VersionsAndInstalledAppsUnlock) {
    installHost("1.10.0", {"jp.example.friend"});
    GameWorld world;
    world.stage({});
    world.table(
        "installApp", {"id", "name", "scheme", "pacage"},
        {{"1", "friend", "friend://", "jp.example.friend"}, {"2", "other", "other://", "jp.example.other"}});
    GameData* game = world.load();
    ASSERT_EQ(game->getAppVersion(), "1.10.0");

    // Versions are compared piece by piece as numbers, and a shorter minimum is allowed. Against
    // 1.10.0, "1.9" passes because 9 is below 10, "1.11" fails on its second piece and "1.10.1" on
    // its third. Empty text and "0" set no minimum.
    const std::pair<const char*, bool> versions[] = {
        {"", true},       {"0", true},       {"1.2.0", true}, // numbers, not text: 10 > 2
        {"1.10.0", true}, {"1.10.1", false}, {"1.9", true},   {"1.11", false}, {"2", false}, {"1", true},
    };
    for (const auto& [minVer, pass] : versions) {
        EXPECT_EQ(game->isUnlockTargetAppVer(minVer), pass) << minVer;
        CommonUnlockEntity window;
        // The same minimum must give the same answer through an unlock window whose other fields
        // set no condition.
        window.android_ver = minVer;
        EXPECT_EQ(game->isUnlocked(GameWorld::kNoon, window), pass) << minVer;
    }

    const std::pair<const char*, bool> apps[] = {
        {"1", true}, {"2", false}, {"2,1", true}, {"3", false}, {"", true}};
    // Any installed app in the list is enough, an id without a row locks, and an empty list
    // doesn't. Five lists cause only three questions to the host: one each for "1" and "2", and
    // one for "2,1", where row 1 comes first in the table and already answers. "3" and the empty
    // list ask nothing.
    for (const auto& [ids, pass] : apps) {
        EXPECT_EQ(game->isUnlockAppId(ids), pass) << ids;
    }
    // Rows are asked in table order and the first installed one answers.
    EXPECT_EQ(texts("isInstalledApp"),
              (std::vector<std::string>{"jp.example.friend", "jp.example.other", "jp.example.friend"}));
}

TEST(GameHost, ReviewDialogFormsAndTheStorePage) {
    installHost("1.0.0");
    GameWorld world;
    world.stage({});
    world.table("word_message", {"id", "message"},
                {{"9", "https://play.example.com/store/apps/details?id=jp.lirra"},
                 {"10", "レビューをお願いします"},
                 {"11", "レビューする"},
                 {"12", "あとで"},
                 {"13", "もう表示しない"}});
    GameData* game = world.load({{"isRoundPlay", "1"}});
    // Tasks left from earlier would run in the drain() below and could add calls that don't belong
    // to this test.
    engine::TaskQueue::getInstance()->clear();

    // This form has two labels, later before review, and an empty third place. Answer 1 therefore
    // picks the review label and leads to the store page.
    game->callReviewDialog(nullptr, false);
    EXPECT_EQ(texts("showMsgReview"),
              (std::vector<std::string>{"|レビューをお願いします|あとで|レビューする|"}));
    // The browser call is looked for only after the host is idle and the task queue has been
    // drained, so an answer that passes through either has arrived.
    activity()->fireReview(1);
    activity()->waitIdle();
    engine::TaskQueue::getInstance()->drain();
    EXPECT_EQ(texts("onLaunchBrowser"),
              (std::vector<std::string>{"https://play.example.com/store/apps/details?id=jp.lirra"}));

    activity()->clearCalls();
    // With the review flag off, the dialog takes its three-label form, where review moves to the
    // first place. That is why the callback is given 0 further down and not 1.
    game->setIsReviewed(false);
    game->callReviewDialog(nullptr, false);
    EXPECT_EQ(texts("showMsgReview"),
              (std::vector<std::string>{"|レビューをお願いします|レビューする|あとで|もう表示しない"}));

    // Only web addresses reach the browser.
    const std::pair<const char*, bool> urls[] = {{"http://example.com/app", true},
                                                 {"HTTPS://EXAMPLE.COM/APP", true},
                                                 {"market://details?id=jp.lirra", false},
                                                 {"javascript:alert(1)", false},
                                                 {"", false}};
    for (const auto& [url, opened] : urls) {
        SCOPED_TRACE(url);
        // Word 9 is the page address and is rewritten on each pass, so the callback has to read it
        // at the time of the call. The upper-case HTTPS entry shows that the scheme is matched
        // without regard to case.
        world.table("word_message", {"id", "message"}, {{"9", url}});
        activity()->clearCalls();
        game->cbReviewAlert(0);
        EXPECT_EQ(activity()->callsTo("onLaunchBrowser").size(), opened ? 1u : 0u);
    }
}

TEST(GameHost, StageChangesSendTheirEvents) {
    installHost("1.0.0");
    GameWorld world;
    std::vector<GameWorld::Row> stages;
    for (int id = 1; id <= 15; ++id) {
        stages.push_back({{"stageId", std::to_string(id)}});
    }
    world.stages(stages);
    world.charas({{1, 0}, {2, 0}});
    // The story table exists but is empty, so no special story can replace the stage that follows.
    world.table("story", {"storyId", "storyType"}, {});
    GameData* game = world.load({{"charaId", "0"}, {"stageId", "3"}});

    // From character 0 the first choice sends firstChara and charaSelect, then the stage, 6 for
    // group 2. Going from character 1 to 2 sends changeChara instead, with the old stage 6 in its
    // text. Moving on from 8 to 9 keeps the character, so it reports just the stage.
    game->startStage(1, kStageGroup2);
    game->startStage(2, kStageGroup3);
    game->setNextStage(2, false);
    EXPECT_EQ(texts("trackInAppActivity"), (std::vector<std::string>{
                                               "firstChara|charaId: 1",
                                               "charaSelect|charaId:1 stageGroup:2",
                                               "playCharaStage|charaId:1 stageId:6",
                                               "changeChara|charaId:1/stg:6 -> charaId:2/stgGrop:3",
                                               "playCharaStage|charaId:2 stageId:8",
                                               "playCharaStage|charaId:2 stageId:9",
                                           }));
}

TEST(GameHost, AfterClearStoryIsOneOfTheLowestWatchOrder) {
    installHost("1.0.0");
    GameWorld world;
    world.stage({});
    world.table("story",
                {"storyId", "storyType", "watchOrder", "stageId", "charaId", "routeGId", "unlock_DOW"},
                {{"40", "C", "2", "0", "2", "140", ""},
                 {"41", "C", "1", "0", "2", "141", "月"}, // locked on a Saturday
                 {"42", "C", "1", "0", "2", "142", ""},
                 {"43", "C", "1", "0", "2", "143", ""},
                 {"44", "C", "0", "0", "2", "144", ""},
                 {"45", "C", "0", "0", "3", "145", ""}});
    GameData* game = world.load();
    // Without isAllCleared the result is an empty record with storyId -1, although character 2 has
    // open stories.
    EXPECT_EQ(game->getAfterClearedStoryInfo(2).storyId, -1) << "not before the game is cleared";

    // The pointer from the first load() stays in use, so this step relies on load() refilling the
    // same GameData.
    world.load({{"isAllCleared", "1"}});
    // Watching 44 removes the one order-0 story of character 2. Of the rest, 41 is locked by its
    // weekday and 40 has the higher order 2, which leaves 42 and 43 at order 1.
    StoryData::getInstance()->saveWatchedStory(44);
    std::set<int> offered;
    // The choice between equal orders varies, so it is drawn forty times to see both stories. If
    // both are equally likely, the chance of missing one is about 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        const AlbumStorySceneDTO story = game->getAfterClearedStoryInfo(2);
        offered.insert(story.storyId);
        EXPECT_TRUE(story.isAfterClearedStory && story.isReturnToHome);
    }
    EXPECT_EQ(offered, (std::set<int>{42, 43}));
    const AlbumStorySceneDTO last = game->getAfterClearedStoryInfo(2);
    // The seeded rows have routeGId equal to storyId plus 100, so the check holds whichever of the
    // two stories was drawn.
    EXPECT_EQ(last.routeGId, last.storyId + 100);
    EXPECT_EQ(last.storyType, "C");
}
