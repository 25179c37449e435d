/*
 * Models music and effects as plain state guarded by one mutex, and logs operations as Call
 * entries. A typical operation builds a Call, changes the state and completes the Call inside a
 * locked block, then passes it to record. That block must end first, because record takes the same
 * non-recursive mutex. Queries lock as well and return copies, and are not logged.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kTag = "AudioEngine";

// Limits a volume to the valid range: 1.5 becomes 1 and -0.2 becomes 0.
float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// The other fields keep their defaults; in particular played stays false unless the caller finds
// that a sound started.
AudioEngine::Call call(const char* op, const std::string& file = "") {
    AudioEngine::Call c;
    c.op = op;
    c.file = file;
    return c;
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    // Allocated once and never deleted, so it stays usable while other static objects are being
    // destroyed.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

bool AudioEngine::found(const std::string& file) const {
    // An empty name is refused without asking the file system.
    if (!file.empty() && FileUtils::getInstance()->isFileExist(file)) {
        return true;
    }
    Log::print(LogPriority::Warn, kTag, "sound file not found: %s", file.c_str());
    return false;
}

void AudioEngine::record(Call c) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(c));
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    // The result is ignored: a missing file gets a warning, and the call is recorded either way.
    found(file);
    record(call("preloadBackgroundMusic", file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Call c = call("playBackgroundMusic", file);
    c.loop = loop;
    // Resolved before the lock is taken, so file lookup does not hold up other threads.
    c.played = found(file);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A missing file still ends the music that was playing: the name is cleared and the
        // channel stops.
        musicFile_ = c.played ? file : "";
        music_ = c.played ? State::Playing : State::Stopped;
        c.gain = musicVolume_;
    }
    record(c);
}

// Unless releaseData is set, the file name survives the stop, so rewindBackgroundMusic can start
// the same music again.
void AudioEngine::stopBackgroundMusic(bool releaseData) {
    Call c = call("stopBackgroundMusic");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied before the name may be cleared, so the record tells which music was stopped.
        c.file = musicFile_;
        music_ = State::Stopped;
        if (releaseData) {
            musicFile_.clear();
        }
    }
    record(c);
}

void AudioEngine::pauseBackgroundMusic() {
    Call c = call("pauseBackgroundMusic");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        c.file = musicFile_;
        // Stopped music stays stopped instead of becoming paused, so a later resume cannot start
        // it.
        if (music_ == State::Playing) {
            music_ = State::Paused;
        }
    }
    record(c);
}

void AudioEngine::resumeBackgroundMusic() {
    Call c = call("resumeBackgroundMusic");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        c.file = musicFile_;
        // Only paused music resumes; in other states the call is recorded with played left false.
        if (music_ == State::Paused) {
            music_ = State::Playing;
            c.played = true;
        }
    }
    record(c);
}

void AudioEngine::rewindBackgroundMusic() {
    Call c = call("rewindBackgroundMusic");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        c.file = musicFile_;
        // Rewinding stopped music starts it again from the beginning, as a device would.
        if (!musicFile_.empty()) {
            music_ = State::Playing;
            c.played = true;
        }
    }
    record(c);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Paused music counts as not playing.
    return music_ == State::Playing;
}

std::string AudioEngine::getBackgroundMusicFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicFile_;
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    Call c = call("setBackgroundMusicVolume");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        musicVolume_ = clamp01(volume);
        // Records the clamped volume, not the one passed in.
        c.gain = musicVolume_;
        c.file = musicFile_;
    }
    record(c);
}

// Pitch, pan and gain are recorded as given; they are neither clamped nor combined with the
// effects volume.
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Call c = call("playEffect", file);
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    c.played = found(file);
    if (c.played) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Ids count up from 1, so the 0 left in the Call when the file is missing cannot be taken
        // for the first sound.
        c.id = nextId_++;
        effects_[c.id] = State::Playing;
    }
    record(c);
    return c.id;
}

void AudioEngine::preloadEffect(const std::string& file) {
    found(file);
    record(call("preloadEffect", file));
}

// Only recorded: effects already started from this file keep their state and ids.
void AudioEngine::unloadEffect(const std::string& file) {
    record(call("unloadEffect", file));
}

void AudioEngine::stopEffect(unsigned id) {
    Call c = call("stopEffect");
    c.id = id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An unknown id is harmless here. Once erased, an effect can no longer be paused or
        // resumed.
        effects_.erase(id);
    }
    record(c);
}

void AudioEngine::pauseEffect(unsigned id) {
    Call c = call("pauseEffect");
    c.id = id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looked up with find, since indexing with an unknown id would create an entry for it.
        auto it = effects_.find(id);
        if (it != effects_.end() && it->second == State::Playing) {
            it->second = State::Paused;
        }
    }
    record(c);
}

void AudioEngine::resumeEffect(unsigned id) {
    Call c = call("resumeEffect");
    c.id = id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = effects_.find(id);
        if (it != effects_.end() && it->second == State::Paused) {
            it->second = State::Playing;
            // Set only when a paused effect really continues, not for one that is unknown or
            // already playing.
            c.played = true;
        }
    }
    record(c);
}

void AudioEngine::pauseAllEffects() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Bound by reference, so the assignment changes the map itself. Music is a separate
        // channel and is not touched.
        for (auto& [id, state] : effects_) {
            if (state == State::Playing) {
                state = State::Paused;
            }
        }
    }
    record(call("pauseAllEffects"));
}

// Resumes every paused effect, including those paused one by one through pauseEffect.
void AudioEngine::resumeAllEffects() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [id, state] : effects_) {
            if (state == State::Paused) {
                state = State::Playing;
            }
        }
    }
    record(call("resumeAllEffects"));
}

void AudioEngine::stopAllEffects() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // nextId_ keeps counting, so ids from before are not given to the next sounds.
        effects_.clear();
    }
    record(call("stopAllEffects"));
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = effects_.find(id);
    return it != effects_.end() && it->second == State::Playing;
}

float AudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    Call c = call("setEffectsVolume");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored for getEffectsVolume; effects already in the map are not changed.
        effectsVolume_ = clamp01(volume);
        c.gain = effectsVolume_;
    }
    record(c);
}

std::vector<AudioEngine::Call> AudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy made under the lock, so the caller can walk it while other threads go on recording.
    return calls_;
}

std::vector<AudioEngine::Call> AudioEngine::callsTo(const std::string& op) const {
    std::vector<Call> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& c : calls_) {
        if (c.op == op) {
            out.push_back(c);
        }
    }
    return out;
}

// Empties the log only; music, effects and volumes stay as they are.
void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

} // namespace engine
