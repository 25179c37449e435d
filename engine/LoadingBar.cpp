/*
 * Shows part of a picture in proportion to a percentage. Loading a picture, giving a size and
 * copying from another bar all end in fitSize, which settles the size that draw reads. draw then
 * works out how much to show and from which side, and falls back to an outline when there is no
 * picture or only a placeholder.
 */
#include "engine/LoadingBar.h"

#include "engine/Canvas.h"
#include "engine/NodeStyle.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = LoadingBar::create();
    if (bar) {
        bar->loadTexture(name, type);
        bar->setPercent(percent);
    }
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return;
    }
    frame_ = loadPicture(name, type);
    pictureName_ = name;
    fitSize();
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught first because std::clamp would let it through: its comparisons with both
    // limits are false.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size) {
    // Remembered even while a picture decides the size.
    customSize_ = size;
    fitSize();
}

void LoadingBar::fitSize() {
    // The base class is called by name, as the override here would call fitSize again without end.
    Widget::setContentSize(frame_ ? Size(frame_->getWidth(), frame_->getHeight()) : customSize_);
}

void LoadingBar::draw(Canvas& canvas, float opacity) const {
    const Size& size = getContentSize();
    const float shown = size.width * percent_ / 100.0f;
    if (shown <= 0) {
        return;
    }
    const float left = direction_ == Direction::LEFT ? 0 : size.width - shown;
    Canvas::Color tint = NodeStyle::tint(getColor(), opacity);
    if (!frame_ || frame_->getTexture()->isPlaceholder()) {
        canvas.strokeRect(left, 0, shown, size.height, tint, 2);
        return;
    }
    const Image& image = frame_->getImage();
    // The source is cut at whole pixels, then stretched to the exact width. A picture 64 wide at
    // 30 percent shows 19 pixels across 19.2 units; from the right, the cut starts at pixel 45 and
    // is drawn at 44.8.
    const int pixels = static_cast<int>(std::lround(image.width() * percent_ / 100.0f));
    const int sx = direction_ == Direction::LEFT ? 0 : image.width() - pixels;
    canvas.setTransform(canvas.transform() * Canvas::Matrix::translate(left, 0));
    // Opacity is an argument of its own in this call, so the tint brings only the colour.
    tint.a = 1;
    canvas.drawImageRect(image, sx, 0, pixels, image.height(), shown, size.height, opacity, tint);
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    if (auto* bar = dynamic_cast<const LoadingBar*>(model)) {
        frame_ = bar->frame_;
        pictureName_ = bar->pictureName_;
        percent_ = bar->percent_;
        direction_ = bar->direction_;
        customSize_ = bar->customSize_;
        fitSize();
    }
}

} // namespace engine
