// The cross-promotion list: the skip and interval rules across starts, the campaign filters, the order of
// the dialogs and their answers, and replies that are not a list.

#include "Framework/ArchiveContainer.h"
#include "Framework/KVPopupTovrel.h"
#include "Framework/TovrelManager.h"
#include "Utils/BuildSettings.h"
#include "Utils/KVUtil.h"
#include "engine/DeviceClock.h"
#include "engine/FakeHttpTransport.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/UrlOpener.h"
#include "engine/UserDefault.h"
#include "host/AppActivity.h"
#include "support/QueueWait.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <picojson.h>
#include <zip.h>

namespace {

const std::time_t kNow = 1735703580; // 2025-01-01 12:53:00 in Tokyo

picojson::value parse(const std::string& json) {
    picojson::value v;
    EXPECT_EQ(picojson::parse(v, json), "");
    return v;
}

// A list with this app and one campaign whose fields the test may replace.
std::string list(const std::string& skipFirst, const std::string& skipInterval,
                 const std::string& campaigns) {
    // Both skip values are pasted inside quotes and so arrive as text. The campaigns are pasted
    // bare, so several can be passed, joined by commas.
    return R"({"apps":[{"_id":"lirra","package":"jp.example.lirra","skipFirst":")" + skipFirst +
           R"(","skipInterval":")" + skipInterval +
           R"("},{"_id":"other","package":"jp.example.other","skipFirst":"0","skipInterval":"0"}],"campaigns":[)" +
           campaigns + "]}";
}

// An extra member repeats a key that stands earlier in the object, and the later one wins when it
// is parsed, so a test states just what differs. The id also builds the title and the link: "soon"
// gives "tsoon" and a link ending in "soon".
std::string campaign(const std::string& id, const std::string& end, const std::string& extra = "") {
    return R"({"_id":")" + id + R"(","title":"t)" + id + R"(","text":"x)" + id +
           R"(","buttonText":"b","buttonUrl":"https://example.com/)" + id +
           R"(","dispatchApps":["lirra"],"startDate":"2024-12-01 00:00","endDate":")" + end +
           R"(","setting":"1","platforms":[1,2],"installedDisplay":0,"targetId":"other")" + extra + "}";
}

class TovrelTest : public ::testing::Test {
protected:
    // The clock and the writable path live outside the fixture and outlast a test, so they are set
    // anew each time.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        engine::DeviceClock::set(kNow);
        host::AppActivity::getInstance()->install();
    }

    // Stands for one app start. The old list is emptied first, so ids left by an earlier call
    // cannot be mistaken for new ones; then getPopupInfo is called with the app id, and the list
    // is handed over directly, without waiting for a reply. A call can change the stored skip
    // count or display time, so its result depends on the calls before it.
    std::vector<std::string> keptIds(const std::string& json) {
        TovrelManager* manager = TovrelManager::getInstance();
        manager->setInfoList({});
        manager->getPopupInfo("lirra", nullptr, nullptr);
        manager->getAvailablePopupInfo(parse(json));
        std::vector<std::string> ids;
        for (const TovrelInfo& info : manager->getInfoList()) {
            ids.push_back(info._id);
        }
        return ids;
    }

    double stored(TovrelManager::PlayerDataType type) { return TovrelManager::getPlayerData(type); }

    TempDir dir;
};

} // namespace

TEST_F(TovrelTest, TheFirstStartsAreSkippedThenTheIntervalDecides) {
    // With skipFirst 2 the count is stored as 1, then 0, and nothing shows; the third start keeps
    // c1 and stores the time. The two skipped starts leave the display time unset.
    const std::string json = list("2", "86400", campaign("c1", "2030-01-01 00:00"));
    EXPECT_TRUE(keptIds(json).empty());
    EXPECT_EQ(stored(TovrelManager::kPlayerDataTypeSkipCount), 1);
    EXPECT_TRUE(keptIds(json).empty());
    EXPECT_EQ(stored(TovrelManager::kPlayerDataTypeSkipCount), 0);
    EXPECT_EQ(stored(TovrelManager::kPlayerDataTypeLastDisplayedAt), TovrelManager::kUnset);
    EXPECT_EQ(keptIds(json), std::vector<std::string>{"c1"});
    EXPECT_EQ(stored(TovrelManager::kPlayerDataTypeLastDisplayedAt), static_cast<double>(kNow));

    // Three hours later the day has not passed: nothing, and the stored time stays.
    engine::DeviceClock::set(kNow + 3 * 3600);
    // 10800 s is less than the 86400 s interval. The stored time must not move on a refused start,
    // or frequent starts would keep pushing the next display off.
    EXPECT_TRUE(keptIds(json).empty());
    EXPECT_EQ(stored(TovrelManager::kPlayerDataTypeLastDisplayedAt), static_cast<double>(kNow));
    // Exactly one interval after the display is already enough.
    engine::DeviceClock::set(kNow + 86400);
    EXPECT_EQ(keptIds(json), std::vector<std::string>{"c1"});
}

TEST_F(TovrelTest, ASkipFirstOfZeroStillSkipsTheFirstStart) {
    // An unset count is not the same as a stored 0: the first start is used up even with skipFirst
    // 0. Tests that need a campaign kept at once therefore store 0 themselves.
    const std::string json = list("0", "0", campaign("c1", "2030-01-01 00:00"));
    EXPECT_TRUE(keptIds(json).empty());
    EXPECT_EQ(keptIds(json), std::vector<std::string>{"c1"});
}

TEST_F(TovrelTest, CampaignsAreKeptOnlyWhenEveryFilterHolds) {
    struct Case {
        const char* name;
        std::string campaign;
        // Packages the host reports as installed. A campaign names its target by app id, and the
        // list of apps gives the package: "other" leads to jp.example.other.
        std::set<std::string> installed;
        bool kept;
    };
    // It is 12:53: an end at 12:00 is past, while one at 12:53 still counts. The platforms [1,2]
    // pass and [1] does not, so this host counts as platform 2. An advertised app that is already
    // installed blocks the campaign unless installedDisplay is 1, as number or as text, and a
    // target missing from the list of apps blocks it as well.
    const Case cases[] = {
        {"plain", campaign("c", "2030-01-01 00:00"), {}, true},
        {"another app's", campaign("c", "2030-01-01 00:00", R"(,"dispatchApps":["other"])"), {}, false},
        {"ended", campaign("c", "2025-01-01 12:00"), {}, false},
        {"ends this minute", campaign("c", "2025-01-01 12:53"), {}, true},
        {"unreadable end", campaign("c", "someday"), {}, false},
        {"not yet started",
         campaign("c", "2030-01-01 00:00", R"(,"startDate":"2025-02-01 00:00")"),
         {},
         false},
        {"disabled", campaign("c", "2030-01-01 00:00", R"(,"setting":"0")"), {}, false},
        {"other platform", campaign("c", "2030-01-01 00:00", R"(,"platforms":[1])"), {}, false},
        {"installed", campaign("c", "2030-01-01 00:00"), {"jp.example.other"}, false},
        {"installed, show anyway (number)",
         campaign("c", "2030-01-01 00:00", R"(,"installedDisplay":1)"),
         {"jp.example.other"},
         true},
        {"installed, show anyway (text)",
         campaign("c", "2030-01-01 00:00", R"(,"installedDisplay":"1")"),
         {"jp.example.other"},
         true},
        {"unknown advertised app", campaign("c", "2030-01-01 00:00", R"(,"targetId":"nobody")"), {}, false},
        {"members of other types",
         campaign("c", "2030-01-01 00:00", R"(,"platforms":"2","dispatchApps":7)"),
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::HostProfile profile;
        profile.installedPackages = c.installed;
        host::AppActivity::getInstance()->setProfile(profile);
        // A kept campaign writes its display time, so both stored values go back before each row:
        // 0 for no starts left to skip, unset for not yet displayed.
        TovrelManager::setPlayerData(TovrelManager::kPlayerDataTypeSkipCount, 0);
        TovrelManager::setPlayerData(TovrelManager::kPlayerDataTypeLastDisplayedAt, TovrelManager::kUnset);
        EXPECT_EQ(keptIds(list("0", "0", c.campaign)).size(), c.kept ? 1u : 0u);
    }
}

TEST_F(TovrelTest, ListsOfTheWrongShapeKeepNothing) {
    // Without this the first-start skip could empty the list whatever its shape, and the checks
    // below would prove nothing.
    TovrelManager::setPlayerData(TovrelManager::kPlayerDataTypeSkipCount, 0);
    for (const char* json :
         {"[]", R"({"apps":{},"campaigns":[]})", R"({"apps":[],"campaigns":[]})",
          R"({"apps":[{"_id":"lirra","skipFirst":7,"skipInterval":"x"}],"campaigns":[1,"a"]})",
          R"({"apps":[{"_id":"lirra","skipFirst":"0","skipInterval":"0"}],"campaigns":[1,"a",null]})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(keptIds(json).empty());
    }
}

TEST_F(TovrelTest, TheDialogsShowTheSoonestEndFirstOncePerRunAndOpenOnlyWebPages) {
    TovrelManager::setPlayerData(TovrelManager::kPlayerDataTypeSkipCount, 0);
    const std::string json =
        list("0", "0",
             campaign("late", "2030-01-01 00:00") + "," + campaign("soon", "2026-01-01 00:00") + "," +
                 campaign("mid", "2028-01-01 00:00", R"(,"buttonUrl":"intent://evil")"));
    // The kept list runs from the latest end to the soonest, the reverse of the order in which the
    // dialogs appear.
    ASSERT_EQ(keptIds(json), (std::vector<std::string>{"late", "mid", "soon"}));
    host::AppActivity* host = host::AppActivity::getInstance();
    host->clearCalls();
    engine::UrlOpener::clear();

    ASSERT_TRUE(KVPopupTovrel::showIfNeeded());
    auto dialogs = [&] { return host->callsTo("showMsgReview"); };
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(std::get<std::string>(dialogs()[0].args[0]), "tsoon");
    EXPECT_EQ(std::get<std::string>(dialogs()[0].args[2]), "閉じる");
    EXPECT_EQ(std::get<std::string>(dialogs()[0].args[3]), "b");

    host->fireReview(1); // the second button: opens, then the next one
    // The answer need not be handled inside fireReview, so the host is left to finish first, then
    // the queue is drained until the next dialog is requested; a time-out shows in the size check
    // that follows.
    host->waitIdle();
    drainUntil([&] { return dialogs().size() == 2; });
    EXPECT_EQ(engine::UrlOpener::opened(), std::vector<std::string>{"https://example.com/soon"});
    ASSERT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(std::get<std::string>(dialogs()[1].args[0]), "tmid");

    host->fireReview(1); // not a web page: nothing opens, the sequence goes on
    host->waitIdle();
    drainUntil([&] { return dialogs().size() == 3; });
    EXPECT_EQ(engine::UrlOpener::opened().size(), 1u);
    ASSERT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(std::get<std::string>(dialogs()[2].args[0]), "tlate");

    host->fireReview(0); // the first button: nothing opens, the queue is empty
    host->waitIdle();
    // The condition is never true, so this drains for the whole 0.2 s and gives an unwanted fourth
    // dialog time to appear.
    drainUntil([] { return false; }, 0.2);
    EXPECT_EQ(dialogs().size(), 3u);
    EXPECT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_FALSE(KVPopupTovrel::showIfNeeded()) << "once per run";
}

TEST_F(TovrelTest, AnAnswerOutsideTheTwoButtonsEndsTheSequence) {
    KVPopupTovrel::queue() = {TovrelInfo(), TovrelInfo()};
    host::AppActivity::getInstance()->clearCalls();
    // 0 and 1 are the two buttons. For 2, no dialog is requested and the two waiting entries stay
    // in the queue.
    KVPopupTovrel::onAnswer(TovrelInfo(), 2);
    EXPECT_TRUE(host::AppActivity::getInstance()->callsTo("showMsgReview").empty());
    EXPECT_EQ(KVPopupTovrel::queue().size(), 2u);
}

TEST_F(TovrelTest, OnlyHttpAndHttpsLinksAreOpenable) {
    // The scheme is matched without regard to case, and both slashes are needed: http:/x fails.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com", true},
        {"HTTP://example.com", true},
        {"http:/x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(KVPopupTovrel::isOpenableUrl(url), ok) << url;
    }
}

TEST_F(TovrelTest, RepliesThatAreNotAListEndInTheFailureCallable) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    engine::HttpClient::getInstance()->setTransport(fake);
    BuildSettings::getInstance()->set(BuildSettings::kTovrelHost, "tovrel.test");
    BuildSettings::getInstance()->set(BuildSettings::kArchiveScrambleByte, "90");
    // Has to match the address the manager builds from the host set above, or the prepared replies
    // would not be found.
    const std::string url = "https://tovrel.test/tovrel/prd/tovrel.json.encrypted.zip";
    engine::FakeHttpTransport::Reply refused;
    refused.fail = true;
    engine::FakeHttpTransport::Reply missing;
    missing.status = 404;
    engine::FakeHttpTransport::Reply empty;
    engine::FakeHttpTransport::Reply notZip;
    notZip.body = "not a zip";
    for (const auto& reply : {refused, missing, empty, notZip}) {
        fake->addReply(url, reply);
        int success = 0, failure = 0;
        // The callables refer to counters that live for one round, so the round waits until one of
        // them has run.
        TovrelManager::getInstance()->getPopupInfo(
            "lirra", [&] { ++success; }, [&] { ++failure; });
        ASSERT_TRUE(drainUntil([&] { return success + failure > 0; }));
        EXPECT_EQ(failure, 1);
        EXPECT_EQ(success, 0);
    }
    // The client is a singleton, so the fake is taken out again before other tests use it.
    engine::HttpClient::getInstance()->setTransport(nullptr);
}
