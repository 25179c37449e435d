// The real start-up against the local content server: launch through the native start hook, the clock,
// the cross-promotion list, the master-data chain with its imports, and the move to the first screen.
// A later start needs the database and the store of an earlier one: that start runs in a child process
// on the same writable directory, so each start has fresh singletons as a real process would.

#include "AppDelegate.h"
#include "Data/GameData.h"
#include "Data/WordData.h"
#include "DataModel/DAO/TalkDAO.h"
#include "Scene/LogoScene.h"
#include "Scene/SceneVani.h"
#include "Utils/BuildSettings.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionFade.h"
#include "engine/UserDefault.h"
#include "host/AppActivity.h"
#include "host/RewardedMovieSdk.h"
#include "support/EngineDriver.h"
#include "support/LocalContentServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// In the order a first start requests them. Tests rely on master standing at index 0 and on there
// being seven entries.
const char* const kKinds[] = {"master", "setting", "word", "talk", "story", "chat", "banner"};
const std::string kMasterPath = "/prd/master.json.encrypted.zip";
const std::string kTalkPath = "/prd/talk.json.encrypted.zip";

// A file that can't be opened gives an empty string, which patchedContent() then reports as text
// it didn't find.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // server is started on it.
    std::ofstream(path) << text;
}

// Where one start ended.
struct Outcome {
    int screen = -1; // scene type of the first real screen; -1 while the start-up still runs
    // Taken from the last fade seen before the screen appeared; stays false if there was none.
    bool fadeOfOneSecond = false;
    std::vector<std::string> downloads; // kinds in request order
    std::vector<std::string> hostMessages;
    std::vector<engine::MessageBox::Shown> notices;
};

// The engine's singletons can't be reset, so a test makes at most one start in its own process, as
// its last one. Earlier starts go through playInChild(), and what passes between them is the files
// under appDir.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildSettings::getInstance()->loadFile(LocalContentServer::settingsFile()));
        appDir = dir.path() + "app/";
        // Tables and the store take their path when first used, also in this process before a start.
        engine::FileUtils::getInstance()->setWritablePath(appDir);
    }

    // A copy of the sample content with one replacement in one table file.
    std::string patchedContent(const std::string& name, const std::string& file, const std::string& from,
                               const std::string& to) {
        const std::string content = dir.path() + name + "/";
        EXPECT_TRUE(LocalContentServer::copySampleContent(content));
        std::string text = readText(content + file);
        // Finds the first occurrence alone, so the text to replace has to be specific enough to
        // name the intended row.
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // EXPECT_NE doesn't leave the function, and replace() at npos would throw, so the
        // replacement is skipped when nothing was found.
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        writeText(content + file, text);
        return content;
    }

    void serve(const std::string& content = std::string(LIRRA_TEST_SOURCE_DIR) + "/content",
               const std::string& extra = "") {
        // Each server gets a numbered directory, server1/, server2/ and so on, so a second serve()
        // in one test doesn't write over the files of the first. The settings follow the latest
        // one.
        ASSERT_TRUE(server.start(dir.path() + "server" + std::to_string(++servers) + "/", content, extra));
        server.useInSettings();
    }

    // One start in this process, up to the first real screen or the time limit.
    Outcome play(const std::string& appVersion = "1.0.0", double seconds = 20) {
        LogCapture log;
        engine::FileUtils::getInstance()->setWritablePath(appDir);
        host::HostProfile profile;
        profile.appVersion = appVersion;
        host::AppActivity::getInstance()->install();
        host::AppActivity::getInstance()->setProfile(profile);
        host::RewardedMovieSdk::getInstance()->install();
        lirra_android_app_init(nullptr);
        engine::Application::getInstance()->launch();

        Outcome outcome;
        engine::Director* director = engine::Director::getInstance();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Ends at the first real screen or at the limit. A start that is meant to stop therefore
        // uses up its whole limit, which is why such tests pass 4 or 5 seconds instead of the
        // default 20.
        while (std::chrono::steady_clock::now() < limit && outcome.screen < 0) {
            driver.frames(1);
            engine::Scene* running = director->getRunningScene();
            // While a fade runs, the transition is itself the running scene, so it is tested
            // first. The screen behind it is picked up in a later frame, once the fade has given
            // way to it.
            if (auto* fade = dynamic_cast<engine::TransitionFade*>(running)) {
                outcome.fadeOfOneSecond = fade->getDuration() == 1.0f;
            } else if (running && !running->getChildren().empty()) {
                // The screen is looked for as the first child of the scene. A child of another
                // type casts to null, and the logo scene is where start-up does its work, so
                // neither ends the loop.
                auto* screen = dynamic_cast<SceneVani*>(running->getChildren().at(0));
                if (screen && screen->getSceneType() != SceneVani::kSceneTypeLogo) {
                    outcome.screen = screen->getSceneType();
                }
            }
            // Gives the network, the import worker and the server process time to get on between
            // frames; they run in real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The lines are walked outside and the kinds inside, which keeps the request order and any
        // repeats; the other way round the result would be sorted by kind. The comparison is for
        // the whole line, so longer messages that mention a download don't count.
        for (const auto& line : log.lines()) {
            for (const char* kind : kKinds) {
                if (line.text == std::string("download ") + kind) {
                    outcome.downloads.push_back(kind);
                }
            }
        }
        for (const auto& call : host::AppActivity::getInstance()->callsTo("showMsg")) {
            outcome.hostMessages.push_back(std::get<std::string>(call.args.at(0)));
        }
        outcome.notices = engine::MessageBox::shown();
        return outcome;
    }

    // A start in a child process on the same writable directory; true when it reached a screen.
    bool playInChild(const std::string& appVersion = "1.0.0") {
        // fork() copies only the calling thread, so this has to happen before play() has set the
        // engine going in the parent. The child's singletons vanish with it; the database and the
        // store it wrote stay.
        const pid_t child = fork();
        if (child == 0) {
            const Outcome outcome = play(appVersion);
            // _exit() skips destructors and exit handlers, so the child doesn't clean up the
            // directory or the server that the parent still uses.
            _exit(outcome.screen >= 0 ? 0 : 1);
        }
        // A crash in the child fails WIFEXITED, and so does the initial -1 if waitpid() itself
        // fails; both count as a start that reached no screen.
        int status = -1;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    int storedVersion(const char* kind) {
        // The key for "talk" is "masterVer:talk"; -1 stands for a kind that has no stored version.
        return engine::UserDefault::getInstance()->getIntegerForKey(std::string("masterVer:") + kind, -1);
    }

    // Two pointers select the vector's range constructor, so the 7 has to match the length of
    // kKinds.
    static std::vector<std::string> allKinds() { return {kKinds, kKinds + 7}; }

    TempDir dir;
    std::string appDir;
    LocalContentServer server;
    int servers = 0;
    EngineDriver driver;
};

// The expected screen, spelled out here so that the app's own choice is checked against it. The
// tutorial counts only for stages not listed: stage 12 gives the story screen either way, while
// stage 4 gives the main screen or its tutorial form.
int screenOfStage(int stageId, bool tutorialFinished) {
    switch (stageId) {
    case 1:
        return SceneVani::kSceneTypePrologue;
    case 3:
    case 13:
        return SceneVani::kSceneTypeCharaSelect;
    case 12:
    case 14:
        return SceneVani::kSceneTypeStory;
    default:
        return tutorialFinished ? SceneVani::kSceneTypeMain : SceneVani::kSceneTypeTutorialMain;
    }
}

} // namespace

TEST_F(StartupTest, FirstStartFetchesEveryKindInOrderStoresTheVersionsAndFadesToTheStageScreen) {
    serve();
    const Outcome outcome = play();
    EXPECT_EQ(outcome.downloads, allKinds());
    // Starts at 1 to leave out master, which carries the version list.
    for (int kind = 1; kind < 7; ++kind) {
        EXPECT_EQ(storedVersion(kKinds[kind]), 1) << kKinds[kind];
    }
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("userDefaultAppVer:"), "1.0.0");
    GameData* game = GameData::getInstance();
    EXPECT_TRUE(game->getReady());
    EXPECT_FALSE(game->offlineMode);
    EXPECT_TRUE(outcome.fadeOfOneSecond);
    // The stage comes from the player data this start left, so the check holds for whatever stage
    // a new player begins at.
    EXPECT_EQ(outcome.screen, screenOfStage(game->getPlayerInfo().stageId, game->isTutorialFinished()));
    EXPECT_TRUE(outcome.hostMessages.empty());
}

// The child stored the versions the server still offers, so master is fetched to compare them and
// nothing else is due.
TEST_F(StartupTest, LaterStartFetchesOnlyMaster) {
    serve();
    ASSERT_TRUE(playInChild());
    const Outcome outcome = play();
    EXPECT_EQ(outcome.downloads, std::vector<std::string>{"master"});
    EXPECT_GE(outcome.screen, 0);
}

TEST_F(StartupTest, FullReReadFetchesEveryKindAgain) {
    serve();
    ASSERT_TRUE(playInChild());
    // Changes the fifth value of the row from 0 to 1. The versions stay the same, so the repeated
    // downloads can come only from this flag.
    serve(patchedContent("reread", "master/base.json", "[1, \"1.0.0\", 0, 0, 0, 0]",
                         "[1, \"1.0.0\", 0, 0, 1, 0]"));
    const Outcome outcome = play();
    EXPECT_EQ(outcome.downloads, allKinds());
    EXPECT_GE(outcome.screen, 0);
}

TEST_F(StartupTest, ChangedAppVersionReadsEveryKindAgain) {
    serve();
    ASSERT_TRUE(playInChild("1.0.0"));
    // The content is the same as for the child's start; the app version alone makes the stored
    // versions count for nothing.
    const Outcome outcome = play("1.0.1");
    EXPECT_EQ(outcome.downloads, allKinds());
    EXPECT_GE(outcome.screen, 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("userDefaultAppVer:"), "1.0.1");
}

TEST_F(StartupTest, ChangedAppVersionWithMasterRefusedCountsAsAFirstStart) {
    serve();
    ASSERT_TRUE(playInChild("1.0.0"));
    // Set after the child's start, which needed master. The same fault with an unchanged app
    // version lets the game play on, as a later test shows, so the stop here is due to the version
    // change.
    ASSERT_TRUE(server.fault(kMasterPath, "status:500"));
    const Outcome outcome = play("1.0.1", 4);
    EXPECT_EQ(outcome.screen, -1);
    EXPECT_EQ(outcome.hostMessages,
              std::vector<std::string>{WordData::getInstance()->getWord(WordData::kWordHttpError)});
}

TEST_F(StartupTest, EnforcedUpdateShowsItsMessageAndGoesNoFurther) {
    // Changes the fourth value of the row, and in the row for 1.0.0, the version this start
    // reports.
    serve(patchedContent("enforce", "master/base.json", "[1, \"1.0.0\", 0, 0, 0, 0]",
                         "[1, \"1.0.0\", 0, 1, 0, 0]"));
    const Outcome outcome = play("1.0.0", 4);
    EXPECT_EQ(outcome.downloads, std::vector<std::string>{"master"});
    EXPECT_EQ(outcome.screen, -1);
    const std::string text = WordData::getInstance()->getWord(WordData::kWordEnforceUpdate);
    // Without this, a missing word would compare equal to an empty message and the test would pass
    // on nothing.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(outcome.hostMessages, std::vector<std::string>{text});
}

TEST_F(StartupTest, MasterRefusedOnAFirstStartShowsHttpErrorAndStops) {
    // The fault is given on the server's command line, so it already holds for the very first
    // request.
    serve(std::string(LIRRA_TEST_SOURCE_DIR) + "/content", "--fault " + kMasterPath + "=status:500");
    const Outcome outcome = play("1.0.0", 4);
    EXPECT_EQ(outcome.downloads, std::vector<std::string>{"master"});
    EXPECT_EQ(outcome.screen, -1);
    EXPECT_EQ(outcome.hostMessages,
              std::vector<std::string>{WordData::getInstance()->getWord(WordData::kWordHttpError)});
    EXPECT_FALSE(GameData::getInstance()->getReady());
}

TEST_F(StartupTest, MasterRefusedOnALaterStartPlaysOnWithTheStoredData) {
    serve();
    ASSERT_TRUE(playInChild());
    ASSERT_TRUE(server.fault(kMasterPath, "status:500"));
    const Outcome outcome = play();
    EXPECT_EQ(outcome.downloads, std::vector<std::string>{"master"});
    EXPECT_GE(outcome.screen, 0);
    EXPECT_TRUE(outcome.hostMessages.empty());
    // Ready although master never arrived: the tables from the child's start are enough.
    EXPECT_TRUE(GameData::getInstance()->getReady());
}

// The server holds a newer talk archive that can't be fetched or opened.
TEST_F(StartupTest, ALaterKindThatFailsOnALaterStartKeepsItsTablesAndVersionAndPlaysOn) {
    serve();
    ASSERT_TRUE(playInChild());
    const std::string newerTalk =
        patchedContent("newer-talk", "master/subMaster.json", "[3, \"talk\", 1]", "[3, \"talk\", 2]");
    // The order matters: the 404 start runs in a child and leaves this process unstarted for the
    // broken archive, whose start runs here so that its downloads can be inspected.
    for (const char* mode : {"status:404", "broken"}) {
        SCOPED_TRACE(mode);
        serve(newerTalk, std::string("--fault ") + kTalkPath + "=" + mode);
        // Counted before the start, so that the check after it compares against the rows the first
        // child imported.
        const size_t talksBefore = TalkDAO::getInstance()->getEntityDataById(1, 4).size();
        ASSERT_GT(talksBefore, 0u);
        if (std::string(mode) == "broken") {
            const Outcome outcome = play();
            EXPECT_EQ(outcome.downloads, (std::vector<std::string>{"master", "talk"}));
            EXPECT_GE(outcome.screen, 0);
            // Still 1 and not the offered 2: storing the new version after a failed import would
            // hide the missing update from later starts.
            EXPECT_EQ(storedVersion("talk"), 1);
            EXPECT_EQ(TalkDAO::getInstance()->getEntityDataById(1, 4).size(), talksBefore);
        } else {
            // Each start is a process of its own: this one runs in a child, and its store is read back.
            EXPECT_TRUE(playInChild());
            EXPECT_EQ(storedVersion("talk"), 1);
        }
    }
}

TEST_F(StartupTest, ALaterKindRefusedOnAFirstStartShowsHttpErrorAndStops) {
    serve(std::string(LIRRA_TEST_SOURCE_DIR) + "/content", "--fault " + kTalkPath + "=status:503");
    const Outcome outcome = play("1.0.0", 5);
    // Talk is the fourth kind, so the list ends with it; story, chat and banner are not asked for
    // after the failure.
    EXPECT_EQ(outcome.downloads, (std::vector<std::string>{"master", "setting", "word", "talk"}));
    EXPECT_EQ(outcome.screen, -1);
    EXPECT_EQ(outcome.hostMessages,
              std::vector<std::string>{WordData::getInstance()->getWord(WordData::kWordHttpError)});
}

TEST_F(StartupTest, OfflineAtStartShowsTheNoticeAndGoesOn) {
    // The path is that of the clock request. The archives are still served, so offline mode is
    // entered while the downloads below all take place.
    serve(std::string(LIRRA_TEST_SOURCE_DIR) + "/content", "--fault /api/st=status:500");
    const Outcome outcome = play();
    ASSERT_EQ(outcome.notices.size(), 1u);
    EXPECT_EQ(outcome.notices[0].title, "注意");
    EXPECT_EQ(outcome.notices[0].text, AppDelegate::kOfflineText);
    EXPECT_TRUE(GameData::getInstance()->offlineMode);
    EXPECT_EQ(outcome.downloads, allKinds());
    EXPECT_GE(outcome.screen, 0);
}

TEST_F(StartupTest, AServerThatNeverAnswersTheClockEndsAtTheTotalTimeout) {
    serve(std::string(LIRRA_TEST_SOURCE_DIR) + "/content", "--fault /api/st=hang");
    BuildSettings::getInstance()->set(BuildSettings::kHttpTotalTimeout, "2");
    const auto started = std::chrono::steady_clock::now();
    const Outcome outcome = play("1.0.0", 15);
    // Below the 15 seconds play() may take, so a start that merely ran into the limit fails here,
    // and above the time-out of 2 with room for the downloads.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(12));
    EXPECT_EQ(outcome.notices.size(), 1u);
    EXPECT_GE(outcome.screen, 0);
    server.stop();
}

TEST_F(StartupTest, ABackgroundTripBeforeTheClockAnswersStartsTheChainOnce) {
    serve(std::string(LIRRA_TEST_SOURCE_DIR) + "/content", "--fault /api/st=delay:1");
    std::thread trip([] {
        // Lands while the server is still holding back the clock's answer, the moment when coming
        // back to the foreground could begin a second chain.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Posted to the queue so that the trip runs between frames there and not on this helper
        // thread, in the middle of a frame.
        engine::TaskQueue::getInstance()->post([] {
            engine::Application::getInstance()->enterBackground();
            engine::Application::getInstance()->enterForeground();
        });
    });
    const Outcome outcome = play();
    // Destroying a thread that is still joinable would end the process.
    trip.join();
    // A chain started twice would show as repeated kinds in the list and break the equality.
    EXPECT_EQ(outcome.downloads, allKinds());
    EXPECT_GE(outcome.screen, 0);
}

TEST_F(StartupTest, AnImportWorkerThatCantStartCountsAsAFailedDownload) {
    serve();
    // The replacement returns a nonzero code without running the function it is given, as a failed
    // thread start would.
    LogoScene::setWorkerStarter([](void* (*)(void*), void*) { return 11; });
    const Outcome outcome = play("1.0.0", 4);
    // Cleared before the checks, so that the refusing starter doesn't outlive this test.
    LogoScene::setWorkerStarter(nullptr);
    // Master was requested before its import needed the worker, so it is in the list, and the
    // failed import keeps the next kind from being fetched.
    EXPECT_EQ(outcome.downloads, std::vector<std::string>{"master"});
    EXPECT_EQ(outcome.screen, -1);
    EXPECT_EQ(outcome.hostMessages,
              std::vector<std::string>{WordData::getInstance()->getWord(WordData::kWordHttpError)});
}
