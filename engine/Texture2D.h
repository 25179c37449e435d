#pragma once

#include "engine/Image.h"

#include <memory>
#include <string>

namespace engine {

// A picture ready to draw, shared by the sprites that show it. Holders keep it alive, so dropping it from
// the texture cache never breaks a sprite that already shows it.
class Texture2D {
public:
    // Null (logged) when the image is empty.
    static std::shared_ptr<Texture2D> createWithImage(Image image, const std::string& key = "");
    // The stand-in for a picture that couldn't be found or decoded: Image::kPlaceholderWidth x height.
    static std::shared_ptr<Texture2D> createPlaceholder(const std::string& key);

    int getPixelsWide() const { return image_.width(); }
    int getPixelsHigh() const { return image_.height(); }
    // Width and height in points (one pixel per point in this build).
    float getContentWidth() const { return static_cast<float>(image_.width()); }
    float getContentHeight() const { return static_cast<float>(image_.height()); }
    const Image& getImage() const { return image_; }
    // The path it was loaded from (or the cache key it was added under); empty for a texture from memory.
    const std::string& getKey() const { return key_; }
    // Captures draw a placeholder as its bounds rather than as a picture.
    bool isPlaceholder() const { return placeholder_; }

private:
    Texture2D() = default;
    Image image_;
    std::string key_;
    bool placeholder_ = false;
};

} // namespace engine
