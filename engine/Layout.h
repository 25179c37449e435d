#pragma once

#include "engine/Widget.h"

#include <memory>
#include <string>

namespace engine {

// A panel: a sized widget with an optional background (a solid colour, or a vertical gradient from the
// start colour at the top to the end colour at the bottom, with its own opacity; and a picture) that can
// clip its children to its rectangle.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    ENGINE_CREATE_FUNC(Layout)

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { solid_ = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        start_ = start;
        end_ = end;
    }
    const Color3B& getBackGroundColor() const { return solid_; }
    const Color3B& getBackGroundStartColor() const { return start_; }
    const Color3B& getBackGroundEndColor() const { return end_; }
    void setBackGroundColorOpacity(uint8_t opacity) { colorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    // Only the sign of y counts: down (the default) puts the start colour at the top.
    void setBackGroundColorVector(const Vec2& vector) { vector_ = vector; }
    const Vec2& getBackGroundColorVector() const { return vector_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return imageName_; }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void draw(Canvas& canvas, float opacity) const override;
    bool getClipRect(Rect& localRect) const override;
    const char* getTypeName() const override { return "Layout"; }

protected:
    Layout() = default;
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B solid_;
    Color3B start_;
    Color3B end_;
    uint8_t colorOpacity_ = 255;
    Vec2 vector_{0, -1};
    std::shared_ptr<SpriteFrame> image_;
    std::string imageName_;
    bool clipping_ = false;
};

} // namespace engine
