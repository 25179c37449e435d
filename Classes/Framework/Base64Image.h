#pragma once

#include <memory>
#include <string>

namespace engine {
class SpriteFrame;
}

// Pictures that the master data carries as Base64 text in the banner-image table.
class Base64Image {
public:
    virtual ~Base64Image() = default;

    // The whole picture stored under name as one frame; null (logged) when the table has no text for it,
    // or the text is not Base64 of a readable picture.
    static std::shared_ptr<engine::SpriteFrame> getSpriteFrame(const std::string& name);
};
