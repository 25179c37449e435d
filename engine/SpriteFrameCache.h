#pragma once

#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// Sprite frames by name, filled from sprite-sheet property lists and from layouts. Sprites hold their
// frame and texture themselves, so clearing the cache never breaks a sprite that is already built.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads a sprite sheet property list: "frames" (name to "frame"/"textureRect" "{{x,y},{w,h}}" and
    // "rotated"/"textureRotated"), and the picture named by "metadata"/"textureFileName" next to the list
    // (the list's own name with ".png" when absent). False (logged) when the list is missing or holds no
    // frame. A sheet already read is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    // Null when no frame has that name.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::set<std::string> loadedSheets_;
};

} // namespace engine
