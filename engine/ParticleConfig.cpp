/*
 * Loads the few particle settings the engine uses from a property list. The fields are written
 * only once "maxParticles" is found, so a failed load leaves them untouched, and other absent keys
 * keep their earlier values.
 */
#include "engine/ParticleConfig.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

bool ParticleConfig::initWithFile(const std::string& plist) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    const ValueMap values = full.empty() ? ValueMap() : PropertyList::readDictionary(full);
    auto max = values.find("maxParticles");
    // An unresolved path yields an empty map, so a missing file and a list of another kind both
    // end here.
    if (max == values.end()) {
        Log::print(LogPriority::Error, "engine particles", "no particle file at \"%s\"", plist.c_str());
        return false;
    }
    file = plist;
    totalParticles = max->second.asInt();
    if (auto d = values.find("duration"); d != values.end()) {
        duration = d->second.asFloat() < 0 ? kForever : d->second.asFloat();
    }
    if (auto l = values.find("particleLifespan"); l != values.end()) {
        lifespan = l->second.asFloat();
    }
    if (auto t = values.find("textureFileName"); t != values.end()) {
        textureFileName = t->second.asString();
    }
    return true;
}

} // namespace engine
