/*
 * Runs SoundManager against the audio engine's call log and the stepped game clock. The fixture
 * creates the player tables, writes a tiny asset package and sets a different volume for each kind
 * of sound. The tests then check what reaches the engine: file names, gains, the player's flags,
 * the sound switch, and the fades that move the music volume in ticks. Fades run from the
 * Director's scheduler, so nothing moves until a test steps frames. Two volumes matter here: the
 * manager's own music volume and the engine's current one, which a fade-out changes alone.
 */
#include "Framework/SoundManager.h"
#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Sounds live in the three sound folders of the asset package and are found by bare name.
class SoundManagerTest : public ::testing::Test {
protected:
    // The fixture's members are built before this runs, so db and the assets folder exist when the
    // tables are created and the files written. GoogleTest makes a new fixture object for each
    // test, which also gives each test its own assets folder.
    void SetUp() override {
        PlayerDAO::getInstance()->createTable();
        PlayerSettingDAO::getInstance()->createTable();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(assets.path());
        for (const char* file : {"material/sound/bgm/bgm_main.mp3", "material/sound/se/se_01_tap.mp3",
                                 "material/sound/voice/voice_01.mp3"}) {
            // The folder has to exist before the file can be written into it. The three bytes of
            // content are enough because the tests depend on the file being found, not on real
            // audio.
            std::filesystem::create_directories(std::filesystem::path(assets.path() + file).parent_path());
            files->writeStringToFile("ID3", assets.path() + file);
        }
        files->setSearchPaths({"material/sound/bgm", "material/sound/se", "material/sound/voice"});
        sound = SoundManager::getInstance();
        // The three volumes differ on purpose: a gain of 0.8, 0.6 or 0.7 in the call log tells
        // which kind of sound was played.
        sound->setVolumeSE(0.8f);
        sound->setVolumeEnemySE(0.6f);
        sound->setVolumeVoice(0.7f);
    }

    // Changes the two flags on a copy of the current settings and stores the whole copy back, so
    // the other settings keep their values.
    void setFlags(bool se, bool voice) {
        PlayerSettingEntity settings = GameData::getInstance()->getPlayerSettingInfo();
        settings.se = se;
        settings.voice = voice;
        GameData::getInstance()->setPlayerSettingInfo(settings);
    }

    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    // Reads the engine's volume, which a fade moves, not the value that
    // SoundManager::getBgmVolume() reports.
    static float volume() { return audio()->getBackgroundMusicVolume(); }

    // Whole frames of 1/30 s, as the game runs.
    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The elapsed time is passed in, so fades advance by exact steps however long the test
            // really takes.
            engine::Director::getInstance()->step(1.0f / 30.0f);
        }
    }
    // One fade tick is 0.1 s, three frames.
    static void runTicks(int ticks) { runFrames(ticks * 3); }

    MasterDatabase db;
    TempDir assets;
    SoundManager* sound = nullptr;
};

} // namespace

TEST_F(SoundManagerTest, NamesGetMp3AndResolveThroughTheSearchPaths) {
    const unsigned id = sound->playEffect("se_01_tap");
    EXPECT_NE(id, 0u);
    auto calls = audio()->callsTo("playEffect");
    ASSERT_EQ(calls.size(), 1u);
    // The manager appends ".mp3" and leaves the folder to the search paths. A plain effect is
    // played at full gain, not at the SE volume of 0.8.
    EXPECT_EQ(calls[0].file, "se_01_tap.mp3");
    EXPECT_TRUE(calls[0].played);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);

    sound->playBackgroundMusic("bgm_main", true);
    EXPECT_TRUE(sound->isBackgroundMusic());
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "bgm_main.mp3");
    // GameData keeps the name as the caller gave it, without the extension that the engine
    // receives.
    EXPECT_EQ(GameData::getInstance()->currentBgmName, "bgm_main");

    // A name the package doesn't hold plays nothing.
    LogCapture log;
    EXPECT_EQ(sound->playEffect("se_missing"), 0u);
    EXPECT_TRUE(log.contains("se_missing.mp3"));
}

TEST_F(SoundManagerTest, KindsUseTheirVolumeAndThePlayersFlags) {
    struct Case {
        bool se, voice;
        bool sePlays, voicePlays;
    };
    const Case cases[] = {{true, true, true, true}, {false, true, false, true}, {true, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "se " << c.se << " voice " << c.voice);
        setFlags(c.se, c.voice);
        // Drops the calls of the previous case, so that the indexes below start at this case's
        // first sound.
        audio()->clearCalls();
        EXPECT_EQ(sound->playSE("se_01_tap", 1.5f) != 0, c.sePlays);
        EXPECT_EQ(sound->playEnemySE("se_01_tap") != 0, c.sePlays);
        EXPECT_EQ(sound->playVoice("voice_01") != 0, c.voicePlays);
        EXPECT_NE(sound->playEffect("se_01_tap"), 0u) << "the plain effect ignores the player's flags";
        const auto calls = audio()->callsTo("playEffect");
        // The log holds SE, enemy SE, voice and plain effect in that order, without the muted
        // ones. With both flags on that is 1 + 2 + 1 = 4 calls; with SE off it is 2.
        ASSERT_EQ(calls.size(), size_t(1 + (c.sePlays ? 2 : 0) + (c.voicePlays ? 1 : 0)));
        if (c.sePlays) {
            EXPECT_FLOAT_EQ(calls[0].gain, 0.8f);
            EXPECT_FLOAT_EQ(calls[0].pitch, 1.5f);
            EXPECT_FLOAT_EQ(calls[1].gain, 0.6f);
        }
        if (c.voicePlays) {
            // The plain effect is always last, so the voice is the entry before it whether or not
            // the two SE calls are there: index 2 of 4, or index 0 of 2.
            EXPECT_FLOAT_EQ(calls[calls.size() - 2].gain, 0.7f);
        }
    }
}

TEST_F(SoundManagerTest, SoundSwitchOffStartsAndResumesNothing) {
    // Music and an effect are started and paused while the switch is still on, so the resume calls
    // below have something they could resume.
    sound->playBackgroundMusic("bgm_main", true);
    const unsigned id = sound->playEffect("se_01_tap");
    sound->pauseEffect(id);
    sound->pauseBackGroundMusic();
    EXPECT_FALSE(sound->isBackgroundMusic());

    engine::UserDefault::getInstance()->setBoolForKey("SOUND_SWITCH", false);
    // From here on, a recorded call can only come from something done with the switch off.
    audio()->clearCalls();
    EXPECT_EQ(sound->playEffect("se_01_tap"), 0u);
    EXPECT_EQ(sound->playSE("se_01_tap"), 0u);
    EXPECT_EQ(sound->playVoice("voice_01"), 0u);
    sound->playBackgroundMusic("bgm_other", true);
    sound->resumeBackgroundMusic();
    sound->resumeEffect(id);
    EXPECT_TRUE(audio()->calls().empty());
    EXPECT_FALSE(sound->isBackgroundMusic());
    // The refused request for "bgm_other" must not replace the remembered name.
    EXPECT_EQ(GameData::getInstance()->currentBgmName, "bgm_main");

    engine::UserDefault::getInstance()->setBoolForKey("SOUND_SWITCH", true);
    sound->resumeBackgroundMusic();
    // The pause survives the time with the switch off: the same music resumes without being
    // started again.
    EXPECT_TRUE(sound->isBackgroundMusic());
}

TEST_F(SoundManagerTest, EmptyNamesDoNothingAndStopsNeedPlayingMusic) {
    EXPECT_EQ(sound->playEffect(""), 0u);
    EXPECT_EQ(sound->playEffect(nullptr), 0u);
    EXPECT_EQ(sound->playSE(""), 0u);
    sound->preloadEffect("");
    sound->removeLoadedSound("");
    sound->preloadBackgroundMusic("");
    sound->playBackgroundMusic("", false);
    // Stopping or pausing without music is not passed on.
    sound->stopBackgroundMusic();
    sound->pauseBackGroundMusic();
    // One check covers everything above: neither the empty or null names nor the stop and pause
    // without music reached the engine.
    EXPECT_TRUE(audio()->calls().empty());

    sound->preloadEffect("se_01_tap");
    sound->removeLoadedSound("se_01_tap");
    EXPECT_EQ(audio()->callsTo("preloadEffect").at(0).file, "se_01_tap.mp3");
    EXPECT_EQ(audio()->callsTo("unloadEffect").at(0).file, "se_01_tap.mp3");

    sound->playBackgroundMusic("bgm_main", false);
    sound->stopBackgroundMusic();
    // The count is 1 because the earlier stop, made without music, was not forwarded.
    EXPECT_EQ(audio()->callsTo("stopBackgroundMusic").size(), 1u);
    EXPECT_FALSE(sound->isBackgroundMusic());

    // "Stop all" pauses every effect.
    sound->playEffect("se_01_tap");
    sound->stopAllEffect();
    EXPECT_EQ(audio()->callsTo("pauseAllEffects").size(), 1u);
    EXPECT_TRUE(audio()->callsTo("stopAllEffects").empty());

    // Setting the volume directly changes both the manager's value and the engine's, unlike a
    // fade-out.
    sound->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(sound->getBgmVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
}

TEST_F(SoundManagerTest, FadeOutStepsEveryTenthOfASecondThenCallsOnEnd) {
    sound->playBackgroundMusic("bgm_main", true);
    sound->setBackgroundMusicVolume(0.5f);
    int ended = 0;
    // One tick lowers the volume by 0.00625, so 0.5 becomes 0.49375 after the first and reaches 0
    // after 0.5 / 0.00625 = 80 ticks. The callable runs one tick later, on the 81st, and only
    // once.
    sound->fadeOutBackgroundMusic([&] { ++ended; }, 0.0f);
    runFrames(2);
    EXPECT_FLOAT_EQ(volume(), 0.5f) << "no step before 0.1 s";
    runFrames(1);
    EXPECT_FLOAT_EQ(volume(), 0.49375f);
    runTicks(79);
    EXPECT_FLOAT_EQ(volume(), 0.0f) << "80 ticks from 0.5";
    EXPECT_EQ(ended, 0);
    runTicks(1);
    EXPECT_EQ(ended, 1);
    runTicks(5);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_TRUE(sound->isBackgroundMusic()) << "the music keeps playing, silent";
    EXPECT_FLOAT_EQ(sound->getBgmVolume(), 0.5f) << "only the engine's volume moves";
}

TEST_F(SoundManagerTest, FadeOutWithoutMusicEndsAtOnce) {
    int ended = 0;
    // With nothing playing there is nothing to fade, so the callable runs inside this call, before
    // any frame is stepped.
    sound->fadeOutBackgroundMusic([&] { ++ended; }, 0.0f);
    EXPECT_EQ(ended, 1);
    sound->fadeOutBackgroundMusic(nullptr, 0.0f); // no callable: nothing to call
    runTicks(3);
    EXPECT_EQ(ended, 1);
}

TEST_F(SoundManagerTest, AFadeOfTheSameDirectionLeavesTheRunningOneInPlace) {
    sound->playBackgroundMusic("bgm_main", true);
    sound->setBackgroundMusicVolume(0.05f);
    std::vector<std::string> ended;
    sound->fadeOutBackgroundMusic([&] { ended.push_back("first"); }, 0.0f);
    // Two ticks bring 0.05 down to 0.0375. That is already below the 0.04 asked for next, so a
    // fade that took over the new end volume would not go on to 0.
    runTicks(2);
    // The key is taken: the new end volume (above the current one) and callable are not used.
    sound->fadeOutBackgroundMusic([&] { ended.push_back("second"); }, 0.04f);
    runTicks(6);
    EXPECT_FLOAT_EQ(volume(), 0.0f) << "8 ticks from 0.05";
    EXPECT_TRUE(ended.empty());
    // The ninth tick ends the first fade, and only its own callable runs; the second one was
    // dropped.
    runTicks(1);
    EXPECT_EQ(ended, std::vector<std::string>{"first"});

    // After it ended the key is free again.
    sound->setBackgroundMusicVolume(0.01f);
    sound->fadeOutBackgroundMusic([&] { ended.push_back("third"); }, 0.0f);
    // From 0.01 the volume needs two ticks to reach 0, as 0.01 / 0.00625 is 1.6, and the third
    // calls the callable.
    runTicks(3);
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "third"}));
}

TEST_F(SoundManagerTest, FadeInFromSilenceStartsTheMusicAndStopsAtTheEndVolume) {
    // A start volume of 0 is what makes the manager start the music. The volume then rises by
    // 0.00625 a tick, so 0.25 takes 40 ticks.
    sound->fadeInBackgroundMusic("bgm_main", true, 0.0f, 0.25f);
    EXPECT_TRUE(sound->isBackgroundMusic());
    EXPECT_EQ(audio()->getBackgroundMusicFile(), "bgm_main.mp3");
    EXPECT_EQ(GameData::getInstance()->currentBgmName, "bgm_main");
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    runTicks(1);
    EXPECT_FLOAT_EQ(volume(), 0.00625f);
    // A second fade-in while this one runs keeps the first end volume.
    sound->fadeInBackgroundMusic("bgm_main", true, 0.00625f, 1.0f);
    runTicks(39);
    EXPECT_FLOAT_EQ(volume(), 0.25f) << "40 ticks to 0.25";
    // The timer is still registered when the end volume is reached; it is removed on the tick
    // after, the 41st.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->timerCount() > 0);
    runTicks(1);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->timerCount(), 0u)
        << "stopped on the next tick";
    runTicks(10);
    EXPECT_FLOAT_EQ(volume(), 0.25f);
}

TEST_F(SoundManagerTest, FadeInFromAVolumeFadesWhatPlaysAndStartsNothing) {
    // Any music is left as it is when the start volume is above 0, yet the new name is still
    // recorded and the start volume becomes the manager's music volume. The distance of 0.1 takes
    // 0.1 / 0.00625 = 16 ticks.
    sound->fadeInBackgroundMusic("bgm_next", true, 0.2f, 0.3f);
    EXPECT_EQ(GameData::getInstance()->currentBgmName, "bgm_next");
    EXPECT_FALSE(sound->isBackgroundMusic());
    EXPECT_TRUE(audio()->callsTo("playBackgroundMusic").empty());
    EXPECT_FLOAT_EQ(sound->getBgmVolume(), 0.2f);
    runTicks(16);
    EXPECT_FLOAT_EQ(volume(), 0.3f);
}

TEST_F(SoundManagerTest, FadesStillMoveTheVolumeWithTheSoundSwitchOff) {
    engine::UserDefault::getInstance()->setBoolForKey("SOUND_SWITCH", false);
    // The start volume of 0 would normally start the music. With the switch off that part is
    // skipped, but the 16 ticks up to 0.1 still run.
    sound->fadeInBackgroundMusic("bgm_main", true, 0.0f, 0.1f);
    EXPECT_FALSE(sound->isBackgroundMusic());
    runTicks(16);
    EXPECT_FLOAT_EQ(volume(), 0.1f);
}
