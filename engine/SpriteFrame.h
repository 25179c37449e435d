#pragma once

#include "engine/Texture2D.h"

#include <memory>

namespace engine {

// A rectangle of a texture shown as a picture of its own (one entry of a sprite sheet). The rectangle is
// in texture pixels from the top left; a rotated frame is stored turned 90 degrees clockwise in the
// sheet, so its rectangle there is the picture's height wide.
class SpriteFrame {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    // Null when the texture is null.
    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                               bool rotated = false);
    // The whole texture.
    static std::shared_ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture2D> texture);

    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // The picture's size as shown: the rectangle, turned back when rotated.
    float getWidth() const { return rotated_ ? rect_.height : rect_.width; }
    float getHeight() const { return rotated_ ? rect_.width : rect_.height; }
    // The upright pixels of the frame, cut from the texture once.
    const Image& getImage() const;

private:
    SpriteFrame() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    mutable Image cut_;
};

} // namespace engine
