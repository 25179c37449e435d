#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The audio engine without a sound device: one music channel and any number of effects. It keeps the
// state a player would hear and records every call, for tests and the runner. File names resolve through
// the search paths; a file that isn't found is logged and plays nothing.
class AudioEngine {
public:
    struct Call {
        std::string op; // the method's name, e.g. "playEffect"
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;   // effects; for volume calls, the volume
        unsigned id = 0;     // the effect's sound id
        bool played = false; // a sound actually started
    };

    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& file);
    // Replaces whatever music was playing.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    std::string getBackgroundMusicFile() const;
    float getBackgroundMusicVolume() const;
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // The new sound's id, 0 when nothing played.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Effects stay "playing" until stopped: there is no device to finish them.
    bool isEffectPlaying(unsigned id) const;
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    std::vector<Call> calls() const;
    // The recorded calls of one operation, e.g. callsTo("playEffect").
    std::vector<Call> callsTo(const std::string& op) const;
    void clearCalls();

private:
    enum class State { Stopped, Playing, Paused };

    AudioEngine() = default;
    // True when the file resolves; logs otherwise.
    bool found(const std::string& file) const;
    void record(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::string musicFile_;
    State music_ = State::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<unsigned, State> effects_;
    unsigned nextId_ = 1;
};

} // namespace engine
