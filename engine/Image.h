#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA rows, top row first, no padding. PNG and JPEG are recognised by their
// signatures, not by the file name, since the game names captures ".jpg" whatever they hold.
class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // What a picture that can't be read turns into: a known size, so layouts stay plausible.
    static constexpr int kPlaceholderWidth = 64;
    static constexpr int kPlaceholderHeight = 64;

    Image() = default;
    Image(int width, int height, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 0);

    // Each returns false and logs when the data is missing or can't be decoded; the image is then empty.
    bool initWithFile(const std::string& fullPath);
    bool initWithBytes(const uint8_t* data, size_t size);
    bool initWithRGBA(int width, int height, std::vector<uint8_t> rgba);

    // Writes PNG or JPEG by the path's extension (".png"; anything else is JPEG). asRGB drops the alpha
    // channel, which JPEG always does. Writes to a temporary name first so a reader never sees half a file.
    bool saveToFile(const std::string& fullPath, bool asRGB = false, int jpegQuality = 90) const;

    static Format detectFormat(const uint8_t* data, size_t size);
    static Image placeholder();

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& data() const { return rgba_; }
    std::vector<uint8_t>& data() { return rgba_; }
    // RGBA of one pixel; zeros outside the image.
    uint32_t pixel(int x, int y) const;

private:
    bool decodePng(const uint8_t* data, size_t size);
    bool decodeJpeg(const uint8_t* data, size_t size);
    bool writePng(const std::string& path, bool asRGB) const;
    bool writeJpeg(const std::string& path, int quality) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace engine
