/*
 * Gives the game one access point to the audio engine and decides on each call whether a sound may
 * start. Sound effects and voices pass the player's own setting first and then the stored sound
 * switch, which also governs music. Names come without an extension and are turned into file names
 * on the way to the engine. Fades are scheduler callbacks that step the engine's music volume
 * towards a bound; they share one target object and are told apart by their keys.
 */
#include "Framework/SoundManager.h"

#include "Data/GameData.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <new>

SoundManager* SoundManager::m_mySingleton = nullptr;

namespace {

bool isEmpty(const char* name) {
    return !name || !*name;
}

// Callers rule out null with isEmpty first, since std::string can't be built from it.
std::string fileOf(const char* name) {
    return std::string(name) + ".mp3";
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// Points into GameData, which keeps ownership. Callers treat null like a setting that is turned
// off.
const PlayerSettingEntity* playerSetting() {
    GameData* game = GameData::getInstance();
    return game ? &game->getPlayerSettingInfo() : nullptr;
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Has no behaviour of its own; it is the object the scheduler files the fades under.
class FadeTarget : public engine::Ref {};

// Repeated float steps miss their bound by a rounding residue; a value that close is the bound, so a
// fade takes the number of ticks its distance says and not one more.
constexpr float kSnap = 1e-4f;

} // namespace

// Null if the allocation fails, which is why both fades check it.
SoundManager::SoundManager() : fadeTarget_(new (std::nothrow) FadeTarget()) {}

SoundManager* SoundManager::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new (std::nothrow) SoundManager();
    }
    return m_mySingleton;
}

SoundManager::~SoundManager() = default;

// A switch that was never stored counts as on.
bool SoundManager::isSoundSwitchOn() {
    return engine::UserDefault::getInstance()->getBoolForKey(kSoundSwitchKey, true);
}

unsigned SoundManager::playEffect(const char* name) {
    return playEffect(name, 1.0f, 1.0f);
}

// Returns 0 when nothing is played, be it for the switch or for an empty name.
unsigned SoundManager::playEffect(const char* name, float gain, float pitch) {
    if (!isSoundSwitchOn() || isEmpty(name)) {
        return 0;
    }
    // The engine takes pitch before gain, the reverse of this method's own order.
    return audio()->playEffect(fileOf(name), false, pitch, 0.0f, gain);
}

unsigned SoundManager::playSE(const char* name, float pitch) {
    const PlayerSettingEntity* settings = playerSetting();
    if (!settings || !settings->se) {
        return 0;
    }
    return playEffect(name, volumeSE, pitch);
}

// Follows the same se setting as playSE, but has its own volume and a fixed pitch.
unsigned SoundManager::playEnemySE(const char* name) {
    const PlayerSettingEntity* settings = playerSetting();
    if (!settings || !settings->se) {
        return 0;
    }
    return playEffect(name, volumeEnemySE, 1.0f);
}

unsigned SoundManager::playVoice(const char* name) {
    const PlayerSettingEntity* settings = playerSetting();
    if (!settings || !settings->voice) {
        return 0;
    }
    return playEffect(name, volumeVoice, 1.0f);
}

void SoundManager::preloadEffect(const char* name) {
    if (!isEmpty(name)) {
        audio()->preloadEffect(fileOf(name));
    }
}

void SoundManager::removeLoadedSound(const char* name) {
    if (!isEmpty(name)) {
        audio()->unloadEffect(fileOf(name));
    }
}

void SoundManager::stopEffect(unsigned id) {
    audio()->stopEffect(id);
}

void SoundManager::pauseEffect(unsigned id) {
    audio()->pauseEffect(id);
}

void SoundManager::resumeEffect(unsigned id) {
    // Only resuming asks the switch, because stopping and pausing can't make a sound.
    if (isSoundSwitchOn()) {
        audio()->resumeEffect(id);
    }
}

void SoundManager::stopAllEffect() {
    audio()->pauseAllEffects();
}

void SoundManager::setEffectVolume(float volume) {
    audio()->setEffectsVolume(volume);
}

// A refused call leaves the current music and currentBgmName as they were.
void SoundManager::playBackgroundMusic(const char* name, bool loop) {
    if (!isSoundSwitchOn() || isEmpty(name)) {
        return;
    }
    audio()->playBackgroundMusic(fileOf(name), loop);
    if (GameData* game = GameData::getInstance()) {
        game->currentBgmName = name;
    }
}

void SoundManager::preloadBackgroundMusic(const char* name) {
    if (!isEmpty(name)) {
        audio()->preloadBackgroundMusic(fileOf(name));
    }
}

void SoundManager::stopBackgroundMusic() {
    if (isBackgroundMusic()) {
        audio()->stopBackgroundMusic(false);
    }
}

void SoundManager::pauseBackGroundMusic() {
    if (isBackgroundMusic()) {
        audio()->pauseBackgroundMusic();
    }
}

void SoundManager::resumeBackgroundMusic() {
    if (isSoundSwitchOn()) {
        audio()->resumeBackgroundMusic();
    }
}

void SoundManager::rewindBackgroundMusic() {
    audio()->rewindBackgroundMusic();
}

bool SoundManager::isBackgroundMusic() const {
    return audio()->isBackgroundMusicPlaying();
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    bgmVolume = volume;
    audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::fadeInBackgroundMusic(const char* name, bool loop, float startVolume, float endVolume) {
    if (GameData* game = GameData::getInstance()) {
        // Noted before any check, so the name is kept even if the switch then stops the music from
        // starting.
        game->currentBgmName = name ? name : "";
    }
    // Set before the music starts, so that its beginning isn't heard at the previous volume.
    setBackgroundMusicVolume(startVolume);
    // From silence the music starts; from any other volume the music that plays is faded.
    if (startVolume == 0.0f) {
        playBackgroundMusic(name, loop);
    }
    if (!fadeTarget_) {
        return;
    }
    // The callback captures this pointer and not the manager.
    engine::Ref* target = fadeTarget_;
    scheduler()->schedule(
        [endVolume, target](float) {
            // Read back from the engine on each tick, so the fade goes on from the volume that is
            // in force.
            const float volume = audio()->getBackgroundMusicVolume();
            if (volume < endVolume) {
                float next = std::min(volume + kFadeStep, endVolume);
                // Landing 0.00005 short of endVolume counts as arrived; otherwise that residue
                // would cost one more tick.
                if (endVolume - next < kSnap) {
                    next = endVolume;
                }
                audio()->setBackgroundMusicVolume(next);
            } else {
                // Reached on the tick after the bound was set, or on the first tick if the volume
                // is already at or above endVolume.
                scheduler()->unschedule(kFadeInKey, target);
            }
        },
        target, kFadeInterval, false, kFadeInKey);
}

// Lowers the volume but doesn't stop the music; a caller that wants it stopped can do so in onEnd.
void SoundManager::fadeOutBackgroundMusic(std::function<void()> onEnd, float endVolume) {
    // With nothing to fade, onEnd runs inside this call, so callers must be ready for it before
    // the method returns.
    if (!isBackgroundMusic() || !fadeTarget_) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    engine::Ref* target = fadeTarget_;
    scheduler()->schedule(
        [onEnd, endVolume, target](float) {
            const float volume = audio()->getBackgroundMusicVolume();
            if (volume > endVolume) {
                float next = std::max(volume - kFadeStep, 0.0f);
                // A residue just above 0 becomes full silence, and one within 0.0001 of endVolume
                // becomes that bound, so the next tick finds the fade done.
                if (next < kSnap) {
                    next = 0.0f;
                } else if (std::abs(next - endVolume) < kSnap) {
                    next = endVolume;
                }
                audio()->setBackgroundMusicVolume(next);
            } else {
                // Free the key first: onEnd may start the next fade.
                scheduler()->unschedule(kFadeOutKey, target);
                if (onEnd) {
                    onEnd();
                }
            }
        },
        target, kFadeInterval, false, kFadeOutKey);
}
