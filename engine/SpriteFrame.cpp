/*
 * Builds frames from a texture and a rectangle, and cuts out the pixels only when getImage is
 * first asked for them. Both factories refuse a null texture, which is why getImage reads texture_
 * without a check. The cut picture stays in cut_ for later calls.
 */
#include "engine/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                                 bool rotated) {
    if (!texture) {
        return nullptr;
    }
    auto frame = std::shared_ptr<SpriteFrame>(new SpriteFrame());
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    return frame;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) {
        return nullptr;
    }
    // Measured before the call below, because std::move leaves the local pointer empty.
    const Rect whole{0, 0, texture->getContentWidth(), texture->getContentHeight()};
    return create(std::move(texture), whole, false);
}

const Image& SpriteFrame::getImage() const {
    if (!cut_.empty()) {
        return cut_;
    }
    const Image& source = texture_->getImage();
    const int x0 = static_cast<int>(std::lround(rect_.x));
    const int y0 = static_cast<int>(std::lround(rect_.y));
    const int rw = static_cast<int>(std::lround(rect_.width));
    const int rh = static_cast<int>(std::lround(rect_.height));
    const int w = rotated_ ? rh : rw;
    const int h = rotated_ ? rw : rh;
    // cut_ is still empty here, so a rectangle that rounds to nothing, such as 0.4 wide, gives an
    // empty picture.
    if (w <= 0 || h <= 0) {
        return cut_;
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Upright (x, y) sits in the sheet turned clockwise: column from the bottom, row from the left.
            const int sx = rotated_ ? x0 + (rw - 1 - y) : x0 + x;
            // For a rotated rectangle 3 wide and 2 high the upright picture is 2 by 3, and its top
            // left pixel is read from (x0 + 2, y0), the rectangle's top right.
            const int sy = rotated_ ? y0 + x : y0 + y;
            const uint32_t p = source.pixel(sx, sy);
            uint8_t* d = &out.data()[(static_cast<size_t>(y) * w + x) * 4];
            // The first channel is in the top byte: 0x11223344 is stored as 0x11, 0x22, 0x33,
            // 0x44.
            d[0] = static_cast<uint8_t>(p >> 24);
            d[1] = static_cast<uint8_t>(p >> 16);
            d[2] = static_cast<uint8_t>(p >> 8);
            d[3] = static_cast<uint8_t>(p);
        }
    }
    cut_ = std::move(out);
    return cut_;
}

} // namespace engine
