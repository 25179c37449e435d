#pragma once

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// A picture on the stage: a whole texture or one sprite frame. Its content size is the picture's size
// and follows every change of picture. The sprite holds its texture and frame itself, so dropping them
// from the caches never changes what it shows.
class Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Sprite)
    // A file found through the search paths; a missing or broken picture shows the placeholder. Null
    // (logged) only for an empty name.
    static Sprite* create(const std::string& filename);
    // Null (logged) for a null texture or frame, or a frame name the frame cache doesn't know.
    static Sprite* createWithTexture(std::shared_ptr<Texture2D> texture);
    static Sprite* createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithFile(const std::string& filename);
    bool initWithTexture(std::shared_ptr<Texture2D> texture);
    bool initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);

    // Shows another picture file (the placeholder when it can't be read); an empty name changes nothing.
    void setTexture(const std::string& filename);
    void setTexture(std::shared_ptr<Texture2D> texture);
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // False (logged, nothing changes) when the frame cache doesn't know the name.
    bool setSpriteFrame(const std::string& name);

    // Null for a sprite without a picture.
    std::shared_ptr<Texture2D> getTexture() const;
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    // The file or frame name the picture came from; empty for a texture from memory.
    const std::string& getPictureName() const { return pictureName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // A new sprite with the same picture and node properties (no children).
    Sprite* clone() const;

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "Sprite"; }

protected:
    Sprite() = default;

private:
    void show(std::shared_ptr<SpriteFrame> frame, const std::string& name);

    std::shared_ptr<SpriteFrame> frame_;
    std::string pictureName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
