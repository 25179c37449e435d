#pragma once

#include <string>

namespace engine {

// What a particle file says that the stand-in keeps: particles only count time here, so no emitter shape
// or colour is read. Durations are seconds; -1 runs until stopped.
class ParticleConfig {
public:
    static constexpr float kForever = -1.0f;

    // False (logged) when the property list is missing or has no "maxParticles".
    bool initWithFile(const std::string& plist);

    int totalParticles = 0;
    float duration = kForever;
    float lifespan = 1.0f; // "particleLifespan"
    std::string textureFileName;
    std::string file; // the list it came from
};

} // namespace engine
