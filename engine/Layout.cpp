/*
 * Paints a panel's background, colour first and picture over it, reports the clip rectangle and
 * copies the panel's settings into clones. The colour's own opacity affects only the fill; the
 * picture is drawn with the node opacity alone.
 */
#include "engine/Layout.h"

#include "engine/Canvas.h"
#include "engine/NodeStyle.h"

namespace engine {

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    image_ = loadPicture(name, type);
    imageName_ = name;
}

void Layout::draw(Canvas& canvas, float opacity) const {
    const Size& size = getContentSize();
    // For example, opacity 0.5 with colorOpacity_ 51 gives 0.5 * 51 / 255 = 0.1.
    const float alpha = opacity * colorOpacity_ / 255.0f;
    if (colorType_ == BackGroundColorType::SOLID) {
        canvas.fillRect(0, 0, size.width, size.height, NodeStyle::modulate(solid_, getColor(), alpha));
    } else if (colorType_ == BackGroundColorType::GRADIENT) {
        const Canvas::Color a = NodeStyle::modulate(start_, getColor(), alpha);
        const Canvas::Color b = NodeStyle::modulate(end_, getColor(), alpha);
        // A y of 0 counts as down, so the start colour is then on top.
        const bool startOnTop = vector_.y <= 0;
        canvas.fillVerticalGradient(0, 0, size.width, size.height, startOnTop ? a : b, startOnTop ? b : a);
    }
    if (image_) {
        drawPicture(canvas, *image_, opacity);
    }
}

bool Layout::getClipRect(Rect& localRect) const {
    if (!clipping_) {
        // localRect is left untouched when clipping is off.
        return false;
    }
    localRect = Rect(0, 0, getContentSize().width, getContentSize().height);
    return true;
}

void Layout::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    // A model of another class leaves these fields as they were.
    if (auto* layout = dynamic_cast<const Layout*>(model)) {
        colorType_ = layout->colorType_;
        solid_ = layout->solid_;
        start_ = layout->start_;
        end_ = layout->end_;
        colorOpacity_ = layout->colorOpacity_;
        vector_ = layout->vector_;
        // The clone shares the picture rather than loading it again.
        image_ = layout->image_;
        imageName_ = layout->imageName_;
        clipping_ = layout->clipping_;
    }
}

} // namespace engine
