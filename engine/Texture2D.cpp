/*
 * Wraps a picture and its key in a shared texture, refusing an empty picture.
 */
#include "engine/Texture2D.h"

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::createWithImage(Image image, const std::string& key) {
    if (image.empty()) {
        Log::print(LogPriority::Error, "engine texture", "no texture from an empty picture %s", key.c_str());
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture2D>(new Texture2D());
    texture->image_ = std::move(image);
    texture->key_ = key;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::createPlaceholder(const std::string& key) {
    auto texture = createWithImage(Image::placeholder(), key);
    // Image::placeholder() must not be empty, since createWithImage would then return null and
    // this line would write through it.
    texture->placeholder_ = true;
    return texture;
}

} // namespace engine
