/*
 * Shows one sprite frame as a node, whether it came from a file, a texture, a frame or a cached
 * frame name. The factories create an empty sprite and run the matching initializer, and the
 * initializers and setters end in show(), which replaces frame, picture name and content size
 * together. draw() then stretches the frame's image over the content size.
 */
#include "engine/Sprite.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/NodeStyle.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Shared by the factories: it creates the sprite, runs the given initializer and turns a failure
// into null, so callers never receive a half-initialized sprite.
template <class Init> Sprite* make(Init init) {
    Sprite* sprite = Sprite::create();
    if (sprite && init(sprite)) {
        return sprite;
    }
    return nullptr; // the autoreleased sprite goes with the pool
}

} // namespace

Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture2D> texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Log::print(LogPriority::Warn, "Sprite", "no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    Sprite* sprite = createWithSpriteFrame(frame);
    if (sprite) {
        // Initializing from a frame leaves the name empty, so the looked-up name is stored
        // afterwards.
        sprite->pictureName_ = name;
    }
    return sprite;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        Log::print(LogPriority::Warn, "Sprite", "a sprite needs a picture name");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(filename);
    return true;
}

bool Sprite::initWithTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) {
        Log::print(LogPriority::Warn, "Sprite", "a sprite needs a texture");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (!frame) {
        Log::print(LogPriority::Warn, "Sprite", "a sprite needs a sprite frame");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    show(frame, "");
    return true;
}

// A null frame clears the picture but leaves the content size as it was.
void Sprite::show(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    frame_ = std::move(frame);
    pictureName_ = name;
    if (frame_) {
        setContentSize(Size(frame_->getWidth(), frame_->getHeight()));
    }
}

void Sprite::setTexture(const std::string& filename) {
    if (filename.empty()) {
        return;
    }
    show(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(filename)), filename);
}

void Sprite::setTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) {
        return;
    }
    // The key is copied before the texture is moved away on the next line.
    const std::string key = texture->getKey();
    show(SpriteFrame::createWithTexture(std::move(texture)), key);
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    // A null frame is ignored, so the current picture stays.
    if (frame) {
        show(std::move(frame), "");
    }
}

bool Sprite::setSpriteFrame(const std::string& name) {
    auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        Log::print(LogPriority::Warn, "Sprite", "no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    show(frame, name);
    return true;
}

std::shared_ptr<Texture2D> Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

Sprite* Sprite::clone() const {
    Sprite* copy = Sprite::create();
    if (!copy) {
        return nullptr;
    }
    NodeStyle::copy(*this, *copy);
    // The frame is shared with the original, not duplicated. It is assigned directly instead of
    // through show(), and the size is taken from this sprite, so a size that differs from the
    // frame's survives cloning.
    copy->frame_ = frame_;
    copy->pictureName_ = pictureName_;
    copy->flippedX_ = flippedX_;
    copy->flippedY_ = flippedY_;
    copy->setContentSize(getContentSize());
    return copy;
}

void Sprite::draw(Canvas& canvas, float opacity) const {
    if (!frame_) {
        return;
    }
    const Size& size = getContentSize();
    // The tint is made at full alpha because opacity is passed to the image drawing separately.
    const Canvas::Color tint = NodeStyle::tint(getColor(), 1.0f);
    if (frame_->getTexture()->isPlaceholder()) {
        Canvas::Color edge = tint;
        // An outline takes no separate opacity, so it goes into the colour's alpha.
        edge.a = opacity;
        canvas.strokeRect(0, 0, size.width, size.height, edge, 2);
        return;
    }
    if (flippedX_ || flippedY_) {
        // Scaling by -1 alone would mirror the picture out of its rectangle, so it is shifted back
        // by the full size. With width 80, a point at x 10 lands at 80 - 10 = 70.
        canvas.setTransform(
            canvas.transform() *
            Canvas::Matrix::translate(flippedX_ ? size.width : 0, flippedY_ ? size.height : 0) *
            Canvas::Matrix::scale(flippedX_ ? -1.0f : 1.0f, flippedY_ ? -1.0f : 1.0f));
    }
    canvas.drawImage(frame_->getImage(), size.width, size.height, opacity, tint);
}

} // namespace engine
