/*
 * Turns a named Base64 text of the banner-image table into a sprite frame by way of bytes, image
 * and texture, doing the whole work again on each call.
 */
#include "Framework/Base64Image.h"

#include "DataModel/DAO/BannerImageDAO.h"
#include "engine/Base64.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

std::shared_ptr<engine::SpriteFrame> Base64Image::getSpriteFrame(const std::string& name) {
    std::string text;
    BannerImageDAO::getInstance()->getImageData(name, text);
    if (text.empty()) {
        return nullptr;
    }
    std::string bytes;
    engine::Image image;
    // The order counts: initWithBytes() reads what decode() has just written, and is skipped when
    // decoding fails.
    if (!engine::Base64::decode(text, bytes) ||
        !image.initWithBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        ENGINE_LOG_FAILURE();
        return nullptr;
    }
    return engine::SpriteFrame::createWithTexture(engine::Texture2D::createWithImage(std::move(image)));
}
