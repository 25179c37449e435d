/*
 * Hands out shared textures from one map, keyed by resolved path for files and by the caller's own
 * key for pictures already in memory. A file request resolves the name, looks the path up, and
 * only on a miss decodes the file and stores the result. Lookup and removal try both the resolved
 * and the raw name, since either may be the key.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::resolve(const std::string& filename) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(filename);
    return full.empty() ? filename : full;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& filename) {
    const std::string path = resolve(filename);
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    Image image;
    std::shared_ptr<Texture2D> texture;
    if (!filename.empty() && image.initWithFile(path)) {
        texture = Texture2D::createWithImage(std::move(image), path);
    } else {
        // The placeholder is cached below like a real picture, so the same path is neither read
        // nor logged again until its entry is removed.
        Log::print(LogPriority::Warn, "engine texture", "placeholder for \"%s\"", filename.c_str());
        texture = Texture2D::createPlaceholder(path);
    }
    textures_[path] = texture;
    return texture;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    auto texture = Texture2D::createWithImage(image, key);
    // A repeated key replaces the old entry, and an empty key gives a texture that isn't cached.
    if (texture && !key.empty()) {
        textures_[key] = texture;
    }
    return texture;
}

std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = textures_.find(resolve(filename));
    if (it == textures_.end()) {
        it = textures_.find(filename);
    }
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    textures_.erase(resolve(filename));
    textures_.erase(filename);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace engine
