/*
 * Exercises the GameData singleton: version bookkeeping at start-up, what init() loads, and which
 * changes reach storage at once or wait for a save. The fixture prepares the host profile and the
 * player tables, a test then seeds rows or stored values, and getInstance() or init() picks them
 * up, so seeding after that step would go unseen until the next load. Most checks look at two
 * sides, the getters for memory and the DAOs or the user-default store for what was persisted.
 * Host calls are read from the activity's record, which some tests clear right before the step
 * they measure.
 */
#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "engine/UserDefault.h"
#include "host/AppActivity.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"
#include "support/PlayerTables.h"
#include "support/WordTables.h"

#include <gtest/gtest.h>

namespace {

using Cols = MasterDatabase::Columns;

class GameDataTest : public ::testing::Test {
protected:
    static constexpr const char* kRunning = "2.1.0";

    void SetUp() override {
        // The profile has to be in place before a test first asks for GameData, because the
        // running version comes from the host: the tests expect getAppVersion() to give kRunning
        // without passing it in anywhere else.
        host::HostProfile profile;
        profile.appVersion = kRunning;
        activity()->setProfile(profile);
        activity()->install();
        WordTables::nameHandles();
        PlayerTables::create();
    }

    static host::AppActivity* activity() { return host::AppActivity::getInstance(); }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Imitates what an earlier run left in the store: one app version and the same number for six
    // kinds, under keys such as "masterVer:word". Kind 0 is left out because it has no key of its
    // own. Call it before getInstance(), since the tests read the versions straight afterwards
    // with no reload in between.
    void storeVersions(const std::string& appVersion, int version) {
        store()->setStringForKey("userDefaultAppVer:", appVersion);
        for (const char* kind : {"setting", "word", "talk", "story", "chat", "banner"}) {
            store()->setIntegerForKey(std::string("masterVer:") + kind, version);
        }
    }

    void writeSubMaster(const std::vector<std::vector<std::string>>& rows) {
        // A failed ASSERT in a helper leaves only the helper, so the test body would go on with a
        // missing table; its later expectations then fail as well.
        ASSERT_TRUE(db.write("subMaster",
                             {{"id", MasterDatabase::kKey},
                              {"name", MasterDatabase::kText},
                              {"masterVer", MasterDatabase::kInt}},
                             rows));
    }

    // Reads the column through the DAO and not through GameData, so a value that has changed only
    // in memory still shows its old text here. The player is record 1.
    std::string playerColumn(const char* column) { return PlayerDAO::getInstance()->getDataById(1)[column]; }

    MasterDatabase db;
};

// The kinds that have both a stored and a server version. kMasterTypeMaster is missing on purpose:
// it has no stored key and its server version stays 0.
const kMasterType kLaterKinds[] = {kMasterTypeSetting, kMasterTypeWord, kMasterTypeStory,
                                   kMasterTypeTalk,    kMasterTypeChat, kMasterTypeBanner};

} // namespace

TEST_F(GameDataTest, FirstStartWritesTheAppVersionAndNeedsEveryKind) {
    // A wrong value is planted first, so finding kRunning in the column later proves that creating
    // GameData wrote it.
    PlayerDAO::getInstance()->updateData("app_ver", "stale");
    GameData* game = GameData::getInstance();
    ASSERT_NE(game, nullptr);

    EXPECT_EQ(game->getAppVersion(), kRunning);
    EXPECT_EQ(playerColumn("app_ver"), kRunning);
    // Nothing was stored before this start, and a missing version is reported as "0", not as empty
    // text.
    EXPECT_EQ(game->getStoredAppVersion(), "0");
    EXPECT_TRUE(game->isFirstGame());
    EXPECT_FALSE(game->getReady());
    EXPECT_EQ(game->getPlayerInfo().id, -1) << "nothing is loaded before init()";
    EXPECT_EQ(game->getBase().id, -1);

    {
        // The server's versions are unknown until the sub-master table is read.
        LogCapture log;
        // With no server version to compare against, the answer is that an import is needed, and
        // the problem is logged once. A false here would let a start-up go on without its data.
        EXPECT_TRUE(game->checkMaster(kMasterTypeSetting));
        EXPECT_EQ(log.failuresIn("checkMaster"), 1);
    }
    // Talk is the one kind at 2, so the check on its server version below can't be met by a
    // constant or by another kind's row.
    writeSubMaster({{"1", "setting", "1"},
                    {"2", "word", "1"},
                    {"3", "talk", "2"},
                    {"4", "story", "1"},
                    {"5", "chat", "1"},
                    {"6", "banner", "1"}});
    game->loadSubMaster();
    for (kMasterType kind : kLaterKinds) {
        SCOPED_TRACE(kind);
        // No kind has been imported yet, so each stands at 0, below the server's 1 or 2, and has
        // to be fetched.
        EXPECT_EQ(game->getUserMasterVersion(kind), 0);
        EXPECT_TRUE(game->checkMaster(kind));
    }
    EXPECT_EQ(game->getServerMasterVersion(kMasterTypeTalk), 2);
}

TEST_F(GameDataTest, LaterStartKeepsStoredVersionsAndStoresEachImport) {
    storeVersions(kRunning, 3);
    // One kind at 0 is enough to make this a first game, even though the other five are at 3.
    store()->setIntegerForKey("masterVer:banner", 0);
    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getStoredAppVersion(), kRunning);
    EXPECT_EQ(game->getUserMasterVersion(kMasterTypeChat), 3);
    EXPECT_TRUE(game->isFirstGame()) << "banner is still 0";

    // Against the stored 3, setting at 3 is up to date and word at 4 needs an import. Talk has no
    // row, so its server version is 0 and 3 is not behind it. The "unknown" row must not end up in
    // any kind, which the check on kMasterTypeMaster being 0 covers.
    writeSubMaster({{"1", "setting", "3"}, {"2", "word", "4"}, {"3", "banner", "1"}, {"4", "unknown", "9"}});
    game->loadSubMaster();
    EXPECT_FALSE(game->checkMaster(kMasterTypeSetting));
    EXPECT_TRUE(game->checkMaster(kMasterTypeWord));
    EXPECT_FALSE(game->checkMaster(kMasterTypeTalk)) << "a kind the server doesn't list is at 0";
    EXPECT_EQ(game->getServerMasterVersion(kMasterTypeMaster), 0);

    // Without a number the call stores the server's version, here 4 for word. With a number it
    // stores that one: banner becomes 2 although the server lists 1. Banner was the last kind at
    // 0, so the first-game state ends with these two calls.
    game->updateUserMasterVer(kMasterTypeWord);
    game->updateUserMasterVer(kMasterTypeBanner, 2);
    EXPECT_EQ(store()->getIntegerForKey("masterVer:word"), 4);
    EXPECT_EQ(store()->getIntegerForKey("masterVer:banner"), 2);
    EXPECT_FALSE(game->isFirstGame());
    EXPECT_FALSE(game->checkMaster(kMasterTypeWord));

    // Kind 0 lives in memory only.
    game->updateUserMasterVer(kMasterTypeMaster, 7);
    EXPECT_EQ(game->getUserMasterVersion(kMasterTypeMaster), 7);
    // Both spellings are checked, the kind's name and an empty name, so a write for kind 0 under
    // either key would be noticed.
    EXPECT_FALSE(store()->hasKey("masterVer:master"));
    EXPECT_FALSE(store()->hasKey("masterVer:"));

    game->updateUserDefaultAppVer();
    EXPECT_EQ(store()->getStringForKey("userDefaultAppVer:"), kRunning);
}

TEST_F(GameDataTest, StoredVersionsFromAnotherAppVersionCountAsZero) {
    // The stored versions belong to 2.0.9 while 2.1.0 is running, so the 5 of each kind is read as
    // 0.
    storeVersions("2.0.9", 5);
    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getStoredAppVersion(), "2.0.9");
    for (kMasterType kind : kLaterKinds) {
        EXPECT_EQ(game->getUserMasterVersion(kind), 0);
    }
    EXPECT_TRUE(game->isFirstGame());
    // The server's 5 equals the stored 5, yet an import is still asked for, because the comparison
    // runs against the 0 in memory.
    writeSubMaster({{"1", "setting", "5"}});
    game->loadSubMaster();
    EXPECT_TRUE(game->checkMaster(kMasterTypeSetting));
    // The store keeps the old values until each kind is imported again.
    EXPECT_EQ(store()->getIntegerForKey("masterVer:setting"), 5);
}

namespace {

// The smallest set of master rows that init() and the getters need. The tests rely on the gaps
// too: characters 2 and 5 are the only ones, and talk name 3 has no neighbour, so any other id
// shows what a missing row gives.
void writeContent(MasterDatabase& db) {
    const char* K = MasterDatabase::kKey;
    const char* I = MasterDatabase::kInt;
    const char* T = MasterDatabase::kText;
    ASSERT_TRUE(db.write("setting", {{"settingId", K}, {"userDefaultName", T}}, {{"1", "あなた"}}));
    ASSERT_TRUE(db.write("stage", {{"stageId", K}, {"guageType", I}}, {{"4", "1"}, {"9", "2"}, {"10", "7"}}));
    ASSERT_TRUE(db.write("chara", {{"charaId", K}, {"image_sd", T}, {"image_real", T}},
                         {{"2", "sd_02.csb", "real_02"}, {"5", "sd_05.csb", "real_05"}}));
    ASSERT_TRUE(db.write("talkName", {{"talkNameId", K}, {"name", T}}, {{"3", "先生"}}));
}

} // namespace

TEST_F(GameDataTest, InitLoadsPlayerSettingsStageAndCharacter) {
    writeContent(db);
    PlayerDAO* players = PlayerDAO::getInstance();
    players->updateData("charaId", "2");
    players->updateData("stageId", "4");
    players->updateData("tutorialPhase", "6");
    // An empty user name makes getUserName() fall back to userDefaultName of the setting row,
    // which is checked further down.
    players->updateData("userName", "");
    players->updateData("mainSceneItems",
                        "[{\"ZOrder\":\"1\",\"itemId\":\"8\",\"tag\":\"1001\",\"x\":\"10\",\"y\":\"20\"}]");
    // Settings are addressed by number here and 3 is the voice switch. Sound effects keep their
    // value, so checking se as well shows that only one switch moved.
    PlayerSettingDAO::getInstance()->updateData(3, "0"); // voice off

    GameData* game = GameData::getInstance();
    EXPECT_TRUE(game->init());
    EXPECT_EQ(game->getPlayerInfo().id, 1);
    EXPECT_EQ(game->getPlayerInfo().charaId, 2);
    EXPECT_EQ(game->getSetting().settingId, 1);
    EXPECT_EQ(game->getStage().stageId, 4);
    // Stage 4 carries guageType 1 in the seeded table, and that is what selects the first half.
    EXPECT_EQ(game->getGuageTyp(), GameData::kGuageTypeFirstHalf);
    EXPECT_EQ(game->getCurrentCharaDTO().image_sd, "sd_02.csb");
    EXPECT_FALSE(game->getPlayerSettingInfo().voice);
    EXPECT_TRUE(game->getPlayerSettingInfo().se);
    EXPECT_EQ(MainSceneItemData::getInstance()->getMainSceneItemList().size(), 1u);
    EXPECT_TRUE(game->isTutorialFinished());
    // The tutorial is already finished at this point, so the ready flag alone decides the change
    // from false to true.
    EXPECT_FALSE(game->canPush()) << "not ready until the start-up says so";
    game->setReady(true);
    EXPECT_TRUE(game->canPush());

    EXPECT_EQ(game->getUserName(), "あなた");
    EXPECT_EQ(game->getTalkName(3), "先生");
    EXPECT_EQ(game->getTalkName(4), "");
    // Character 8 has no row. The result is an empty record marked by id -1, in the same way as
    // the player record before init(); a missing talk name gives empty text instead.
    EXPECT_EQ(game->getCharaDTO(8).charaId, -1);
    // The player's own character is 2, so getting the images of 5 shows that the story's charaId
    // decides and not the current character.
    StoryEntity story;
    story.charaId = 5;
    EXPECT_EQ(game->getStoryCharaDTO(story).image_sd, "sd_05.csb");
    AlbumStorySceneDTO replay;
    replay.charaId = 5;
    EXPECT_EQ(game->getAlbumStoryCharaDTO(replay).image_real, "real_05");
}

TEST_F(GameDataTest, NewAppVersionAsksForAReviewAgain) {
    writeContent(db);
    PlayerDAO* players = PlayerDAO::getInstance();
    // 0.0.1 differs from the running 2.1.0, which makes init() clear both review flags, in memory
    // and in the row, and then store the running version as the old one.
    players->updateData("old_app_ver", "0.0.1");
    players->updateData("isFirstReview", "1");
    players->updateData("isReviewed", "1");
    GameData* game = GameData::getInstance();
    game->init();
    EXPECT_FALSE(game->getPlayerInfo().isFirstReview);
    EXPECT_FALSE(game->getPlayerInfo().isReviewed);
    EXPECT_EQ(game->getOldAppVer(), kRunning);
    EXPECT_EQ(playerColumn("isReviewed"), "0");
    EXPECT_EQ(playerColumn("old_app_ver"), kRunning);

    // Same version on the next start: the flags stay as they are.
    game->setIsReviewed(true);
    // The old version now equals the running one, so a second init() must not clear the flag just
    // set. If the old version had not been saved, the flag would be lost on each start.
    game->init();
    EXPECT_TRUE(game->getPlayerInfo().isReviewed);
}

TEST_F(GameDataTest, CharacterFiveOnStageNineWearsTheOtherOutfit) {
    writeContent(db);
    struct Case {
        const char* chara;
        const char* stage;
        const char* sd;
        const char* real;
    };
    // The first row is the special pair; the other two keep one half of it each, so neither the
    // character nor the stage alone may trigger the change. The suffixes differ: sd_05.csb gets _2
    // before its extension, while real_05 gets _3 at the end.
    const Case cases[] = {
        {"5", "9", "sd_05_2.csb", "real_05_3"},
        {"5", "10", "sd_05.csb", "real_05"},
        {"2", "9", "sd_02.csb", "real_02"},
    };
    GameData* game = GameData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chara) + "/" + c.stage);
        PlayerDAO::getInstance()->updateData("charaId", c.chara);
        PlayerDAO::getInstance()->updateData("stageId", c.stage);
        game->init();
        EXPECT_EQ(game->getCurrentCharaDTO().image_sd, c.sd);
        EXPECT_EQ(game->getCurrentCharaDTO().image_real, c.real);
        // Id 99 is not seeded, so the talk falls back to the current character and has to show the
        // same outfit.
        EXPECT_EQ(game->getTalkCharaDTO(99).image_real, c.real);
    }
    // The last case leaves the player on stage 9, whose guageType is 2.
    EXPECT_EQ(game->getGuageTyp(), GameData::kGuageTypeSecondHalf);
}

TEST_F(GameDataTest, PlayerChangesStayInMemoryUntilSavedAndForeignRecordsAreDropped) {
    writeContent(db);
    GameData* game = GameData::getInstance();
    game->init();
    PlayerEntity changed = game->getPlayerInfo();
    changed.carePoint = 1234;
    changed.userName = "ゆい";
    // This replaces the record in memory only, which is why the column read next still holds "0"
    // while the getter already gives the new name.
    game->setPlayerInfo(changed);
    EXPECT_EQ(playerColumn("carePoint"), "0");
    EXPECT_EQ(game->getUserName(), "ゆい");

    MainSceneItemDTO item;
    item.tag = 1003;
    item.itemId = 12;
    item.x = 250.5f;
    item.y = 410.0f;
    item.ZOrder = 140;
    MainSceneItemData::getInstance()->addMainSceneItem(item);
    // One save writes the player's fields and also the home items, which MainSceneItemData holds
    // and serialises itself.
    game->updatePlayerInfo();
    EXPECT_EQ(playerColumn("carePoint"), "1234");
    EXPECT_EQ(playerColumn("mainSceneItems"), MainSceneItemData::getInstance()->serializeMainSceneItemList());

    PlayerEntity foreign = changed;
    // A record with an id other than the player's is refused with one logged failure. Its
    // carePoint of 1 differs from 1234, so a record taken by mistake would show.
    foreign.id = 2;
    foreign.carePoint = 1;
    LogCapture log;
    game->setPlayerInfo(foreign);
    EXPECT_EQ(game->getPlayerInfo().carePoint, 1234);
    EXPECT_EQ(log.failuresIn("setPlayerInfo"), 1);
}

TEST_F(GameDataTest, TutorialPhaseSettingsAndCharacterRowsAreWrittenAtOnce) {
    writeContent(db);
    GameData* game = GameData::getInstance();
    game->init();
    // Unlike setPlayerInfo(), this reaches the row with no call to updatePlayerInfo(). Phase 3
    // still counts as unfinished and phase 6 as finished.
    game->setTutorialPhase(GameData::kTutorialPhaseFever);
    EXPECT_EQ(playerColumn("tutorialPhase"), "3");
    EXPECT_FALSE(game->isTutorialFinished());
    game->setTutorialPhase(GameData::kTutorialPhaseFinished);
    EXPECT_EQ(playerColumn("tutorialPhase"), "6");
    EXPECT_TRUE(game->isTutorialFinished());

    PlayerSettingEntity settings = game->getPlayerSettingInfo();
    settings.bgm = false;
    game->setPlayerSettingInfo(settings);
    EXPECT_EQ(PlayerSettingDAO::getInstance()->getDataById(1)["bgm"], "0");
    EXPECT_FALSE(game->getPlayerSettingInfo().bgm);

    // Character 3 has no row in the seeded chara table, so this record comes from the player's own
    // character rows. The assert stops the test before an empty record is written back.
    PlayerCharaDTO chara = game->getPlayerCharaInfo(3);
    ASSERT_EQ(chara.charaId, 3);
    chara.stageId = 7;
    chara.carePoint = 55;
    game->updatePlayerCharaInfo(chara);
    EXPECT_EQ(game->getPlayerCharaInfo(3).carePoint, 55);
    EXPECT_EQ(PlayerCharaDAO::getInstance()->getDataById(3)["stageId"], "7");

    // A read notice is remembered by a record that has the notice's id; nothing else about it is
    // checked here.
    game->updateToAlreadyReadInformation(12);
    EXPECT_TRUE(PlayerInformationDAO::getInstance()->hasRecord(12));
}

TEST_F(GameDataTest, TutorialPhaseSendsTheFunnelStepAndTheEvent) {
    writeContent(db);
    GameData* game = GameData::getInstance();
    game->init();
    // init() makes host calls of its own, such as onCancelAll, and they would spoil the exact
    // count of two below.
    activity()->clearCalls();
    game->setTutorialPhase(GameData::kTutorialPhaseFinished);
    const auto calls = activity()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "trackNewUserFunnel");
    // HostArg is a variant, so the texts are wrapped in std::string to be compared as text. The
    // funnel call comes first and carries the same text in both arguments.
    EXPECT_TRUE((calls[0].args == std::vector<engine::HostArg>{std::string("tutorialFinish:phase:6"),
                                                               std::string("tutorialFinish:phase:6")}));
    EXPECT_EQ(calls[1].method, "trackInAppActivity");
    EXPECT_TRUE((calls[1].args == std::vector<engine::HostArg>{std::string("tutorialFinish"),
                                                               std::string("tutorialPhase:6")}));
}

TEST_F(GameDataTest, NotificationResetFollowsTheNoticeSettingOnceThePushFlowIsDone) {
    writeContent(db);
    // Setting 4 is the notice switch; its value is what the subscription call has to pass on at
    // the end.
    PlayerSettingDAO::getInstance()->updateData(4, "0"); // notice off
    GameData* game = GameData::getInstance();
    EXPECT_FALSE(game->isNotificationInitialized());
    game->init();
    // init() already cancels pending notifications, but it sends no subscription until the push
    // flow is marked as done.
    EXPECT_FALSE(activity()->callsTo("onCancelAll").empty());
    EXPECT_TRUE(activity()->callsTo("onSetSubscription").empty()) << "the push flow hasn't run yet";

    game->setNotificationInitialized(true);
    EXPECT_TRUE(store()->getBoolForKey("userDefaultPushInitialized"));
    activity()->clearCalls();
    // With the flow done, the reset makes two calls in a fixed order: the cancel, then the
    // subscription with the notice setting, which is false here.
    game->resetNotificationSetting();
    const auto calls = activity()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "onCancelAll");
    EXPECT_TRUE(calls[0].args == std::vector<engine::HostArg>{101});
    EXPECT_EQ(calls[1].method, "onSetSubscription");
    EXPECT_TRUE(calls[1].args == std::vector<engine::HostArg>{false});
}

TEST_F(GameDataTest, UserAgentIsCachedOnceTheHostAnswers) {
    GameData* game = GameData::getInstance();
    const std::string agent = game->getUserAgent();
    EXPECT_FALSE(agent.empty());
    EXPECT_EQ(game->getUserAgent(), agent);
    // Two reads with the same text but one recorded host call mean the second answer came from the
    // kept copy.
    EXPECT_EQ(activity()->callsTo("getUserAgent").size(), 1u);
}
