#pragma once

#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Sprite frames by name, filled from sprite-sheet property lists and from layouts. Sprites hold their
// frame and texture themselves, so clearing the cache never breaks a sprite that is already built.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    // Null when no frame has that name.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
};

} // namespace engine
