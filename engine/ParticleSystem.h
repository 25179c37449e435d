#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

// A particle emitter that only counts time: it emits for its duration (or until stopped), its last
// particles live one lifespan longer, and then it is finished and, when asked to, removes itself.
// Nothing is drawn.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.0f;

    ENGINE_CREATE_FUNC(ParticleSystem)
    // Null (logged) when the property list is missing or isn't a particle file.
    static ParticleSystem* create(const std::string& plist);
    static ParticleSystem* createWithTotalParticles(int total);
    bool init() override;

    void setTotalParticles(int total) { total_ = total; }
    int getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    const std::string& getFile() const { return file_; }

    void stopSystem();
    // Starts emitting again from the beginning.
    void resetSystem();
    // Emitting.
    bool isActive() const { return active_; }
    // Emitting, or particles still alive.
    bool isRunningParticles() const { return active_ || lingering_ > 0; }
    // The particles alive now, as a count that only follows time: all while emitting, none after.
    int getParticleCount() const { return isRunningParticles() ? total_ : 0; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    double getElapsed() const { return elapsed_; }

    void onEnter() override;
    void update(float dt) override;
    const char* getTypeName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;

private:
    int total_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 1.0f;
    std::string file_;
    bool active_ = true;
    double elapsed_ = 0;
    double lingering_ = 0;
    bool autoRemove_ = false;
};

} // namespace engine
