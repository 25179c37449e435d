/*
 * Shows one picture in a widget and keeps the widget's size in step with it. A change of picture,
 * scale9 flag or requested size goes through fitSize(), which picks between the picture's own size
 * and the requested one.
 */
#include "engine/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = ImageView::create();
    if (view) {
        view->loadTexture(name, type);
    }
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // An empty name keeps the current picture.
    if (name.empty()) {
        return;
    }
    frame_ = loadPicture(name, type);
    pictureName_ = name;
    fitSize();
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    fitSize();
}

void ImageView::setContentSize(const Size& size) {
    customSize_ = size;
    fitSize();
}

void ImageView::fitSize() {
    // With scale9 off and a frame present the frame's size wins; otherwise the last requested size
    // does. The qualified call avoids recursing through the override above.
    Widget::setContentSize(!scale9_ && frame_ ? Size(frame_->getWidth(), frame_->getHeight()) : customSize_);
}

void ImageView::draw(Canvas& canvas, float opacity) const {
    if (frame_) {
        drawPicture(canvas, *frame_, opacity);
    }
}

void ImageView::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    if (auto* view = dynamic_cast<const ImageView*>(model)) {
        frame_ = view->frame_;
        pictureName_ = view->pictureName_;
        scale9_ = view->scale9_;
        customSize_ = view->customSize_;
        fitSize();
    }
}

} // namespace engine
