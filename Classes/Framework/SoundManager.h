#pragma once

#include "engine/Ref.h"

#include <functional>
#include <string>

// The one way the game plays music, effects and voices. Names come without extension (".mp3" is added)
// and resolve through the search paths. The key-value switch "SOUND_SWITCH" silences everything; the
// player's se and voice settings (through GameData) silence effects and voices; music follows the
// volume the scene base passes.
class SoundManager {
public:
    static constexpr const char* kSoundSwitchKey = "SOUND_SWITCH";
    static constexpr const char* kFadeInKey = "fadeInBackgroundMusic";
    static constexpr const char* kFadeOutKey = "fadeOutBackgroundMusic";
    static constexpr float kFadeInterval = 0.1f;
    static constexpr float kFadeStep = 0.00625f;

    static SoundManager* getInstance();

    // The engine's sound id, 0 when nothing played.
    virtual unsigned playEffect(const char* name);
    virtual unsigned playEffect(const char* name, float gain, float pitch);
    virtual ~SoundManager();

    unsigned playSE(const char* name, float pitch = 1.0f);
    unsigned playEnemySE(const char* name);
    unsigned playVoice(const char* name);
    void preloadEffect(const char* name);
    void removeLoadedSound(const char* name);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    // Pauses every effect.
    void stopAllEffect();
    void setEffectVolume(float volume);
    void setVolumeSE(float volume) { volumeSE = volume; }
    void setVolumeEnemySE(float volume) { volumeEnemySE = volume; }
    void setVolumeVoice(float volume) { volumeVoice = volume; }
    float getVolumeSE() const { return volumeSE; }
    float getVolumeEnemySE() const { return volumeEnemySE; }
    float getVolumeVoice() const { return volumeVoice; }

    void playBackgroundMusic(const char* name, bool loop);
    void preloadBackgroundMusic(const char* name);
    // Both only while music plays; stopping keeps the loaded data.
    void stopBackgroundMusic();
    void pauseBackGroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusic() const;
    void setBackgroundMusicVolume(float volume);
    float getBgmVolume() const { return bgmVolume; }

    // Both fades step the music volume by kFadeStep every kFadeInterval seconds under their own timer key.
    // A fade asked for while one of the same direction runs leaves that one as it is.
    void fadeInBackgroundMusic(const char* name, bool loop, float startVolume, float endVolume);
    // The music keeps playing at the end volume; onEnd runs when the fade is done, at once when no music
    // plays.
    void fadeOutBackgroundMusic(std::function<void()> onEnd, float endVolume);

    static bool isSoundSwitchOn();

protected:
    SoundManager();

    static SoundManager* m_mySingleton;

    float bgmVolume = 0.0f;
    float volumeSE = 0.0f;
    float volumeEnemySE = 0.0f;
    float volumeVoice = 0.0f;

private:
    // The fades' timers need a counted object as their target; the manager itself has no base.
    engine::Ref* fadeTarget_ = nullptr;
};
