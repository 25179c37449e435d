#pragma once

#include "engine/Texture2D.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Textures by the full path of their picture. A name is resolved through the search paths; a picture that
// can't be found or decoded gives the placeholder texture (logged once per name) instead of null, so a
// screen with a missing picture still builds with plausible sizes.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for the file, loaded on first use; a placeholder when it can't be read.
    std::shared_ptr<Texture2D> addImage(const std::string& filename);
    // A texture from a decoded picture under a key of the caller's (the in-feed ad and Base64 pictures).
    // Null when the image is empty.
    std::shared_ptr<Texture2D> addImage(const Image& image, const std::string& key);
    // Null when nothing is cached under the file's path.
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& filename) const;

    // Drops one picture, so the next load reads the file again (a capture written under the same name).
    void removeTextureForKey(const std::string& filename);
    // Drops everything; textures stay alive as long as a sprite holds them.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // The path a name stands for: the search-path match when there is one, else the name itself (so a
    // missing picture is cached, and logged, under its own name).
    static std::string resolve(const std::string& filename);

private:
    TextureCache() = default;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

} // namespace engine
