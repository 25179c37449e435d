/*
 * Declares a widget that keeps a shared sprite frame, its picture name, a nine-slice flag and a
 * separate custom size, and overrides sizing, drawing and the cloning hooks to work with them.
 */
#pragma once

#include "engine/Widget.h"

#include <memory>
#include <string>

namespace engine {

// A picture widget. With nine-slice scaling off its size is the picture's; on, it keeps its given size.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getPictureName() const { return pictureName_; }
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setContentSize(const Size& size) override;

    void draw(Canvas& canvas, float opacity) const override;
    const char* getTypeName() const override { return "ImageView"; }

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    void fitSize();
    // Shared ownership keeps the frame alive while this widget holds it. getSpriteFrame returns a
    // reference to this very pointer, so copy it to keep the frame longer.
    std::shared_ptr<SpriteFrame> frame_;
    std::string pictureName_;
    bool scale9_ = false;
    Size customSize_;
};

} // namespace engine
