/*
 * Checks the sound engine through its state and its record of calls rather than by listening.
 * Music is a single channel that a new track takes over, while effects are told apart by the id
 * that playEffect() returns, with 0 for nothing played. Each test works on small files in a
 * temporary asset folder, because playing depends on the file being found.
 */
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioEngine;

// Sounds found through a search path, as the game's "material/sound/se".
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        files->setAssetRoot(assets.path());
        // The content is only the text "mp3": these tests need the file to exist, not to decode.
        // The name is appended directly, so the path must end with a separator.
        ASSERT_TRUE(files->writeStringToFile("mp3", assets.path() + "se_01_tap.mp3"));
        ASSERT_TRUE(files->writeStringToFile("mp3", assets.path() + "bgm_main.mp3"));
        ASSERT_TRUE(files->writeStringToFile("mp3", assets.path() + "bgm_talk.mp3"));
    }
    TempDir assets;
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, MusicChannelKeepsItsStateThroughPauseResumeStopAndRewind) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic(); // nothing paused: stays silent
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bgm_main.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bgm_talk.mp3", false); // replaces the music
    EXPECT_EQ(audio->getBackgroundMusicFile(), "bgm_talk.mp3");
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic(); // stopped is not paused
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic(); // stopping kept the data; rewinding starts it from the top
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Volumes are held between 0 and 1: 1.5 becomes 1 and -0.1 becomes 0.
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setBackgroundMusicVolume(-0.1f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    // Only the two explicit plays count; resuming and rewinding also made music sound but add no
    // entry here.
    auto plays = audio->callsTo("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "bgm_main.mp3");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(AudioEngineTest, EffectsGetIdsAndRecordLoopPitchPanAndGain) {
    const unsigned a = audio->playEffect("se_01_tap.mp3", false, 1.2f, -0.5f, 0.8f);
    const unsigned b = audio->playEffect("se_01_tap.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Pauses both effects. Resuming a must leave b paused, and after a is stopped,
    // resumeAllEffects() may bring back only b.
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(a));
    audio->resumeEffect(a);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPlaying(b));
    audio->stopEffect(a);
    audio->resumeEffect(a); // a stopped effect does not come back
    EXPECT_FALSE(audio->isEffectPlaying(a));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
    audio->setEffectsVolume(0.25f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.25f);

    auto plays = audio->callsTo("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "se_01_tap.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.2f);
    EXPECT_EQ(plays[0].pan, -0.5f);
    EXPECT_EQ(plays[0].gain, 0.8f);
    EXPECT_EQ(plays[0].id, a);
    EXPECT_TRUE(plays[1].loop);
}

TEST_F(AudioEngineTest, MissingFileIsLoggedAndPlaysNothing) {
    LogCapture log;
    // Music is running before the missing track is asked for, so the check below shows that a
    // failed request also ends what was playing.
    audio->playBackgroundMusic("bgm_main.mp3", true);
    EXPECT_EQ(audio->playEffect("se_missing.mp3"), 0u);
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playBackgroundMusic("bgm_missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("sound file not found: se_missing.mp3")) << log.text();
    EXPECT_TRUE(log.contains("sound file not found: bgm_missing.mp3")) << log.text();
    // Still recorded, as calls that played nothing.
    auto plays = audio->callsTo("playEffect");
    // Two entries, one for the missing file and one for the empty name.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].played);
    EXPECT_FALSE(audio->callsTo("playBackgroundMusic").back().played);
}

} // namespace
