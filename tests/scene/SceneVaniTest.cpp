// The scene base on the engine: the move protocol, the one-second timer by scene type, the loading overlay
// between the two foreground events, the ad events' handlers, the volumes.

#include "Scene/SceneVani.h"
#include "Data/GameData.h"
#include "Data/MainSceneItemData.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "Framework/SoundManager.h"
#include "Scene/BaseNode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventCustom.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/RewardedMovie.h"
#include "engine/Scene.h"
#include "host/AppActivity.h"
#include "host/RewardedMovieSdk.h"
#include "support/EngineDriver.h"
#include "support/GameWorld.h"
#include "support/ProbeScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs a probe screen on a stepped engine and checks what the scene base does by itself: answer
// moves, tick, react to events and set volumes. Tables come first, then world.load(), then show(),
// which enters the screen and steps one frame; after that the driver moves time or a test
// dispatches events by name. Saves are told apart from changes in memory by reading the player row
// through its DAO. GameData, the item list, the sound manager and the dispatcher are shared
// objects, so the looping tests set their state anew for each screen.
class SceneVaniTest : public ::testing::Test {
protected:
    // Writes the tables but does not load them: each test calls world.load() itself, so it can
    // replace a table or pass player values first.
    void SetUp() override {
        world.table("item", {"itemId", "type", "baseRate"}, {{"1", "0", "1"}, {"2", "0", "2"}});
        world.table("itemRate", {"itemRateId", "itemId", "stageId", "charaId", "rate"}, {});
        world.stage({});
        world.setting({});
        host::AppActivity::getInstance()->install();
        driver.setNow(GameWorld::kNoon);
    }

    // Running the new outer scene replaces the screen shown before, so a loop over types gets a
    // fresh screen, with a timer of its own, in each round.
    ProbeScene* show(SceneVani::kSceneType type) {
        engine::Scene* outer = engine::Scene::create();
        ProbeScene* screen = ProbeScene::create(type);
        outer->addChild(screen);
        driver.runScene(outer);
        driver.frames(1);
        return screen;
    }

    // Goes past GameData to the stored row. setLastPlayedAt() alone changes only the game's copy,
    // so a new value here proves that a save took place.
    int storedLastPlayedAt() {
        PlayerEntity row;
        PlayerDAO::getInstance()->getEntityData(row);
        return row.lastPlayedAt;
    }

    GameWorld world;
    EngineDriver driver;
};

} // namespace

TEST_F(SceneVaniTest, OnlyTheFirstMoveRequestIsHandledAndCodeZeroLeavesTheScreenMovable) {
    world.load();
    ProbeScene* screen = show(SceneVani::kSceneTypeMain);
    // Code 0 reaches the handler and is recorded, but leaves no move pending, so the 4 that
    // follows is still accepted. The 6 after it is dropped, because 4 is pending.
    screen->moveScene(0);
    EXPECT_FALSE(screen->isMovePending());
    screen->moveScene(4);
    screen->moveScene(6);
    EXPECT_EQ(screen->moves, (std::vector<long>{0, 4}));
    EXPECT_TRUE(screen->isMovePending());
    // Cancelling clears the pending move; without it the second request for 6 would be dropped
    // like the first.
    screen->cancelMoveScene();
    screen->moveScene(6);
    EXPECT_EQ(screen->moves.back(), 6);
}

TEST_F(SceneVaniTest, TheOneSecondTimerSavesOnTicksOneAndSixAndBringsItemsOnlyWhereTheTypeAllows) {
    struct Case {
        SceneVani::kSceneType type;
        bool saves;
        bool items;
    };
    // Bringing items implies saving in this table, but not the reverse: the prologue, the
    // character choice and the two tutorial types save without bringing items. The logo and the
    // debug menu do neither.
    const Case cases[] = {
        {SceneVani::kSceneTypeLogo, false, false},        {SceneVani::kSceneTypePrologue, true, false},
        {SceneVani::kSceneTypeCharaSelect, true, false},  {SceneVani::kSceneTypeMain, true, true},
        {SceneVani::kSceneTypeTalk, true, true},          {SceneVani::kSceneTypeAlbum, true, true},
        {SceneVani::kSceneTypeDebugMenu, false, false},   {SceneVani::kSceneTypeTutorialMain, true, false},
        {SceneVani::kSceneTypeTutorialTalk, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The stored 5 is the mark of a row not yet saved by the timer. An item time of 1 lies far
        // in the past, so an item is due as soon as a type allows it.
        GameData* game = world.load({{"lastPlayedAt", "5"}, {"nextAddItemTime", "1"}});
        // The list is shared between screens, so items brought in an earlier round must not count
        // against this one.
        MainSceneItemData::getInstance()->clearMainSceneItemList();
        ProbeScene* screen = show(c.type);
        int newItems = 0;
        screen->setNewItemCallback([&newItems] { ++newItems; });

        // Changed in memory only; the row keeps 5 until a tick saves it. Time then runs to 0.9 s,
        // just short of tick 1, and to 1.1 s, just past it.
        game->setLastPlayedAt(111);
        driver.runFor(0.9);
        EXPECT_EQ(storedLastPlayedAt(), 5) << "nothing before the first second";
        driver.runFor(0.2);
        EXPECT_EQ(storedLastPlayedAt(), c.saves ? 111 : 5) << "tick 1";
        // A second value tells the saves apart. At 5.1 s ticks 2 to 5 have passed and the row must
        // still hold 111; at 6.1 s tick 6 has stored 222.
        game->setLastPlayedAt(222);
        driver.runFor(4.0);
        EXPECT_EQ(storedLastPlayedAt(), c.saves ? 111 : 5) << "ticks 2 to 5";
        driver.runFor(1.0);
        EXPECT_EQ(storedLastPlayedAt(), c.saves ? 222 : 5) << "tick 6";
        // The default stage brings an item every 30 s.
        driver.runFor(30.0);
        EXPECT_EQ(newItems > 0, c.items);
    }
}

// The item master grows between ticks; the game's list of available items only follows it when the timer
// rebuilds the list.
TEST_F(SceneVaniTest, TheItemListIsRebuiltOnTicksOneAndSixtyOneOnlyWhereTheTypeBringsItems) {
    struct Case {
        SceneVani::kSceneType type;
        bool rebuilds;
    };
    // Two types that bring items and two that only save, so the rebuild is shown to go with the
    // items and not with the timer's saving.
    const Case cases[] = {
        {SceneVani::kSceneTypeMain, true},
        {SceneVani::kSceneTypeAlbum, true},
        {SceneVani::kSceneTypePrologue, false},
        {SceneVani::kSceneTypeTutorialMain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::vector<std::string>> items = {{"1", "0", "1"}};
        // Grows the rows to the count and never shrinks them; new ids follow on, so going from 1
        // to 2 adds item 2. The table is rewritten and the DAO asked again, so the master has
        // grown before the next tick looks at it.
        const auto setItemCount = [this, &items](int count) {
            while (static_cast<int>(items.size()) < count) {
                items.push_back({std::to_string(items.size() + 1), "0", "1"});
            }
            world.table("item", {"itemId", "type", "baseRate"}, items);
            ItemDAO::getInstance()->getAllEntityDataList(true);
        };
        setItemCount(1);
        GameData* game = world.load();
        // Builds the list while the master has one item. That 1 is the size the types without
        // items must keep to the end.
        game->updateAvailableItemEntityList();
        show(c.type);
        // Passing false reads the list as it stands. A read that rebuilt it would hide whether the
        // timer had done so.
        const auto listed = [game] { return game->getAvailableItemEntityList(false).size(); };

        // The master gains one item before each awaited rebuild, so the size names the rebuild
        // that ran last: 2 for tick 1, 3 for tick 61, 4 for tick 121.
        setItemCount(2);
        driver.runFor(0.9);
        EXPECT_EQ(listed(), 1u) << "nothing before the first second";
        driver.runFor(0.2);
        EXPECT_EQ(listed(), c.rebuilds ? 2u : 1u) << "tick 1";
        setItemCount(3);
        // The clock stands at 1.1 s, so this ends at 60.1 s, with tick 60 done and tick 61 still
        // ahead. The 0.1 s margin is kept through the later steps: 61.1, 120.1 and 121.1 s.
        driver.runFor(59.0);
        EXPECT_EQ(listed(), c.rebuilds ? 2u : 1u) << "ticks 2 to 60";
        driver.runFor(1.0);
        EXPECT_EQ(listed(), c.rebuilds ? 3u : 1u) << "tick 61";
        setItemCount(4);
        driver.runFor(59.0);
        EXPECT_EQ(listed(), c.rebuilds ? 3u : 1u) << "ticks 62 to 120";
        driver.runFor(1.0);
        EXPECT_EQ(listed(), c.rebuilds ? 4u : 1u) << "tick 121";
    }
}

TEST_F(SceneVaniTest, TheLoadingOverlaySwallowsTouchesBetweenTheTwoForegroundEvents) {
    world.load();
    for (SceneVani::kSceneType type : {SceneVani::kSceneTypeMain, SceneVani::kSceneTypePrologue}) {
        SCOPED_TRACE(type);
        ProbeScene* screen = show(type);
        int resumed = 0;
        screen->setResumeCallback([&resumed] { ++resumed; });
        // A touch listener of the screen below the overlay.
        int touches = 0;
        engine::EventListenerTouchOneByOne* below = engine::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        // Tied to the base node, the listener takes its turn by drawing order. The overlay lies
        // above it and gets the touch first, which is what the counter measures.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            below, screen->getBaseNode());
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();

        events->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN_PRE");
        // The prologue gets no overlay, so its touches go on reaching the screen between the two
        // events.
        const bool overlay = type != SceneVani::kSceneTypePrologue;
        EXPECT_EQ(screen->getLoadingNode() != nullptr, overlay);
        // x 320 is the middle of the 640 wide design area, a point the overlay covers.
        driver.tapAt(engine::Vec2(320, 568));
        EXPECT_EQ(touches, overlay ? 0 : 1);

        events->dispatchCustomEvent("EVENT_COME_TO_FOREGROUND_MAIN");
        EXPECT_EQ(screen->getLoadingNode(), nullptr);
        EXPECT_EQ(screen->getBaseNode()->getChildByName("loading"), nullptr);
        // The resume callable runs on the second event for both types, whether or not an overlay
        // was up.
        EXPECT_EQ(resumed, 1);
        // The count is 0 or 1 here, depending on the type, so the last tap is measured against it.
        const int before = touches;
        driver.tapAt(engine::Vec2(320, 568));
        EXPECT_EQ(touches, before + 1);
    }
}

TEST_F(SceneVaniTest, AdEventsPauseRewardAndResumeAndTheMovieCallableRunsOnTheNextFrame) {
    GameData* game = world.load();
    host::RewardedMovieSdk::getInstance()->install();
    engine::RewardedMovie::init("app");
    for (SceneVani::kSceneType type : {SceneVani::kSceneTypeTalk, SceneVani::kSceneTypeMain}) {
        SCOPED_TRACE(type);
        // Both flags outlive a screen. Cleared here, they show which one this screen's reward
        // sets: the talk flag on the talk screen, the main flag on the other.
        game->movieRewardedTalk = game->movieRewardedMain = false;
        ProbeScene* screen = show(type);
        // The movie has to be prepared before showMovieAd(), which otherwise plays nothing and
        // drops the callable.
        host::RewardedMovieSdk::getInstance()->prepare();
        int finished = 0;
        screen->showMovieAd([&finished] { ++finished; });
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        engine::Director* director = engine::Director::getInstance();

        events->dispatchCustomEvent("kAdsDidShow");
        EXPECT_TRUE(director->isPaused());
        EXPECT_FALSE(director->isAnimating());
        // Uses a talk, so the refill by the completed movie has something to undo.
        game->decreaseTalkCount();
        events->dispatchCustomEvent("kAdsDidCompleteShow");
        EXPECT_EQ(game->movieRewardedTalk, type == SceneVani::kSceneTypeTalk);
        EXPECT_EQ(game->movieRewardedMain, type != SceneVani::kSceneTypeTalk);
        EXPECT_EQ(game->getPlayerInfo().talkCount, 0) << "every talk refilled";
        // Raised by hand so that the hide event can be seen to clear it.
        game->movieFailedNotice = true;
        events->dispatchCustomEvent("kAdsDidHide");
        EXPECT_FALSE(director->isPaused());
        EXPECT_TRUE(director->isAnimating());
        EXPECT_FALSE(game->movieFailedNotice);
        EXPECT_EQ(finished, 0) << "handed to the engine thread";
        driver.frames(1);
        EXPECT_EQ(finished, 1);
        // The first hide used the callable up. A second one, even with a frame to run in, must not
        // reward the player's wait again.
        events->dispatchCustomEvent("kAdsDidHide");
        driver.frames(1);
        EXPECT_EQ(finished, 1) << "the callable runs once";
    }
}

TEST_F(SceneVaniTest, AMovieThatIsNotPreparedIsNotPlayedAndItsCallableIsDropped) {
    world.load();
    host::RewardedMovieSdk* sdk = host::RewardedMovieSdk::getInstance();
    sdk->install();
    // Keeps the SDK from preparing a movie by itself, so the request below meets an unprepared
    // one.
    sdk->setAutoPrepare(false);
    ProbeScene* screen = show(SceneVani::kSceneTypeMain);
    int finished = 0;
    screen->showMovieAd([&finished] { ++finished; });
    EXPECT_EQ(sdk->getPlayCount(), 0);
    // Reports a result by hand; nothing was kept from the refused request, so finished stays 0.
    screen->noticeVideoResult();
    EXPECT_EQ(finished, 0);
}

TEST_F(SceneVaniTest, LeavingAScreenRemovesEveryListenerOfTheFiveAdEvents) {
    world.load();
    show(SceneVani::kSceneTypeMain);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // This listener does not belong to the screen but uses one of the five names. The next one
    // uses a name outside them and serves as the control.
    events->addCustomEventListener("kAdsDidHide", [](engine::EventCustom*) {});
    events->addCustomEventListener("kInterstitialLoaded", [](engine::EventCustom*) {});
    show(SceneVani::kSceneTypeAlbum)->getParent();
    // The new screen registered its own; leaving it takes every one of the five names with it.
    driver.runScene(engine::Scene::create());
    driver.frames(1);
    for (const char* name : SceneVani::kAdEventNames) {
        // Removal goes by name and not by owner, so a listener that other code adds under one of
        // these names does not survive a screen's leaving.
        EXPECT_FALSE(events->hasCustomEventListener(name)) << name;
    }
    EXPECT_TRUE(events->hasCustomEventListener("kInterstitialLoaded"));
}

TEST_F(SceneVaniTest, VolumesFollowThePlayerSwitchesAndTheSettingRow) {
    struct Case {
        bool settingLoaded;
        bool bgm, se, voice;
        float music, seVolume, voiceVolume;
    };
    // The first two cases have no setting row and fall back to 0.5 for music and 0.7 for effects
    // and voice. The last two take the row's values. A switch that is off gives 0 either way: in
    // the last case music goes from 0.4 to 0 and voice from 0.9 to 0, while effects keep 0.3.
    const Case cases[] = {
        {false, true, true, true, 0.5f, 0.7f, 0.7f},
        {false, false, false, true, 0.0f, 0.0f, 0.7f},
        {true, true, true, true, 0.4f, 0.3f, 0.9f},
        {true, false, true, false, 0.0f, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settingLoaded << c.bgm << c.se << c.voice);
        if (c.settingLoaded) {
            world.setting({{"volume_bgm", "0.4"},
                           {"volume_se", "0.3"},
                           {"volume_enemySe", "0.2"},
                           {"volume_voice", "0.9"}});
        } else {
            world.table("setting", {"settingId"}, {});
        }
        // Loading comes after the setting table is written and before the switches, which are
        // changed on the loaded player's copy and handed back.
        GameData* game = world.load();
        PlayerSettingEntity switches = game->getPlayerSettingInfo();
        switches.bgm = c.bgm;
        switches.se = c.se;
        switches.voice = c.voice;
        game->setPlayerSettingInfo(switches);
        ProbeScene* screen = show(SceneVani::kSceneTypeMain);
        screen->setSoundVolume();
        SoundManager* sound = SoundManager::getInstance();
        EXPECT_FLOAT_EQ(screen->getBGMVolume(), c.music);
        EXPECT_FLOAT_EQ(sound->getBgmVolume(), c.music);
        EXPECT_FLOAT_EQ(sound->getVolumeSE(), c.seVolume);
        EXPECT_FLOAT_EQ(sound->getVolumeVoice(), c.voiceVolume);
        // The engine's own effects volume is 0.7 in all four cases, also with effects off; the
        // switches and the row act on the sound manager's values.
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.7f);
    }
}

TEST_F(SceneVaniTest, TheDesignAreaIsCentredOnAWideWindow) {
    world.load();
    // Set before show(), so the base node is laid out for this window. At scale 1 the 640 wide
    // area leaves 960 - 640 = 320 over, 160 on each side, hence the edges 160 and 800 and the
    // middle 480.
    driver.setWindowSize(960, 1136);
    ProbeScene* screen = show(SceneVani::kSceneTypeMain);
    BaseNode* base = screen->getBaseNode();
    EXPECT_FLOAT_EQ(base->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(base->getPositionX(), 480);
    const engine::Rect area = base->getBoundingBox();
    EXPECT_FLOAT_EQ(area.getMinX(), 160);
    EXPECT_FLOAT_EQ(area.getMaxX(), 800);
}

TEST_F(SceneVaniTest, ChangeBgmStartsNewMusicAtOnceAlsoWithTheSwitchOffAndIgnoresTheMusicPlaying) {
    GameData* game = world.load();
    PlayerSettingEntity switches = game->getPlayerSettingInfo();
    switches.bgm = false;
    game->setPlayerSettingInfo(switches);
    ProbeScene* screen = show(SceneVani::kSceneTypeMain);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Drops the calls made while the screen entered, so the counts below belong to changeBGM()
    // alone.
    audio->clearCalls();
    screen->changeBGM("bgm_main");
    EXPECT_EQ(game->currentBgmName, "bgm_main");
    ASSERT_EQ(audio->callsTo("playBackgroundMusic").size(), 1u);
    EXPECT_EQ(audio->callsTo("playBackgroundMusic")[0].file, "bgm_main.mp3");
    EXPECT_TRUE(audio->callsTo("playBackgroundMusic")[0].loop);
    // The switch acts on the volume, not on the start: the music is played and looped at volume 0.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0);
    screen->changeBGM("bgm_main");
    EXPECT_EQ(audio->callsTo("playBackgroundMusic").size(), 1u) << "the same music is left alone";
}
