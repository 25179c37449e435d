/*
 * Decodes PNG and JPEG into packed RGBA rows and writes them back out. Loading goes step by step:
 * initWithFile reads the bytes, initWithBytes empties the image and picks a decoder by signature,
 * and the decoder hands its pixels to initWithRGBA, which checks the size before storing them.
 * Saving picks a writer by extension; both writers fill a ".part" file and let commit() rename it
 * over the target. libjpeg's fatal errors come back by longjmp to the setjmp in the calling
 * method, libpng's by a zero return.
 */
#include "engine/Image.h"

#include "engine/Log.h"

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

constexpr const char* kTag = "engine image";

// mgr must stay the first member: jpegErrorExit casts the library's pointer to it back to the
// whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return. The text is formatted into message before the jump,
// because the setjmp branch logs it after the codec object is destroyed.
void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    longjmp(err->jump, 1);
}

// libjpeg's warnings (a corrupt but readable stream) are not worth a line each.
void jpegSilence(j_common_ptr, int) {}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    for (auto& c : ext) {
        // The unsigned char cast matters for non-ASCII names: tolower is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".png";
}

bool commit(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    // tmp sits beside path, so the rename stays within one directory and can replace an existing
    // file in one step.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Log::print(LogPriority::Error, kTag, "can't write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace

Image::Image(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    // Widened first so the product isn't computed in int: 30000x30000 pixels take 3,600,000,000
    // bytes.
    rgba_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = r;
        rgba_[i + 1] = g;
        rgba_[i + 2] = b;
        rgba_[i + 3] = a;
    }
}

Image Image::placeholder() {
    // Opaque magenta: obvious on a capture, and the size is what layouts see.
    return Image(kPlaceholderWidth, kPlaceholderHeight, 255, 0, 255, 255);
}

Image::Format Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The size is tested before the bytes are read, so null or short data ends as Unknown.
    if (data && size >= 8 && std::memcmp(data, png, 8) == 0) {
        return Format::Png;
    }
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) {
        return Format::Jpeg;
    }
    return Format::Unknown;
}

bool Image::initWithFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        *this = Image();
        Log::print(LogPriority::Error, kTag, "no picture at %s", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives zero bytes, which match no signature and fail here.
    if (!initWithBytes(bytes.data(), bytes.size())) {
        Log::print(LogPriority::Error, kTag, "can't decode %s", fullPath.c_str());
        return false;
    }
    return true;
}

// Clears the old picture first, so a failure below leaves the image empty; data must therefore not
// point into this image's own pixels.
bool Image::initWithBytes(const uint8_t* data, size_t size) {
    *this = Image();
    switch (detectFormat(data, size)) {
    case Format::Png:
        return decodePng(data, size);
    case Format::Jpeg:
        return decodeJpeg(data, size);
    case Format::Unknown:
        break;
    }
    Log::print(LogPriority::Error, kTag, "not a PNG or JPEG picture (%zu bytes)", size);
    return false;
}

bool Image::initWithRGBA(int width, int height, std::vector<uint8_t> rgba) {
    // The size must match exactly: 2x3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        *this = Image();
        Log::print(LogPriority::Error, kTag, "pixel data doesn't match %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    return true;
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Red lands in the top byte: the placeholder's magenta reads 0xff00ffff.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Image::decodePng(const uint8_t* data, size_t size) {
    png_image png;
    // The simplified libpng API needs a zeroed struct with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        Log::print(LogPriority::Error, kTag, "PNG: %s", png.message);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which derives the buffer size from it; libpng converts palette,
    // grey or 16-bit input to 8-bit RGBA. Stride 0 below means packed rows.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        Log::print(LogPriority::Error, kTag, "PNG: %s", png.message);
        png_image_free(&png);
        return false;
    }
    return initWithRGBA(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels));
}

bool Image::decodeJpeg(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    // Buffers live outside the jump so a decoding error still frees them.
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    // Gives zero on the way in and nonzero when jpegErrorExit jumps back, so a fatal libjpeg error
    // further down lands here.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        Log::print(LogPriority::Error, kTag, "JPEG: %s", err.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Set after jpeg_read_header, which fills in a default, and before jpeg_start_decompress,
    // which acts on it. A stream libjpeg can't convert to RGB, such as CMYK, takes the error exit.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width);
    const int h = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(w) * h * 4);
    row.resize(static_cast<size_t>(w) * 3);
    while (info.output_scanline < info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline.
        const size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        uint8_t* out = &pixels[y * w * 4];
        for (int x = 0; x < w; ++x) {
            out[x * 4] = row[x * 3];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            // JPEG carries no alpha, so each pixel becomes opaque.
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return initWithRGBA(w, h, std::move(pixels));
}

bool Image::saveToFile(const std::string& fullPath, bool asRGB, int jpegQuality) const {
    if (empty()) {
        Log::print(LogPriority::Error, kTag, "nothing to save to %s", fullPath.c_str());
        return false;
    }
    // asRGB has no effect on JPEG, nor jpegQuality on PNG.
    return endsWithPng(fullPath) ? writePng(fullPath, asRGB) : writeJpeg(fullPath, jpegQuality);
}

bool Image::writePng(const std::string& path, bool asRGB) const {
    const std::string tmp = path + ".part";
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgb;
    const void* source = rgba_.data();
    if (asRGB) {
        png.format = PNG_FORMAT_RGB;
        rgb.reserve(static_cast<size_t>(width_) * height_ * 3);
        for (size_t i = 0; i < rgba_.size(); i += 4) {
            rgb.insert(rgb.end(), {rgba_[i], rgba_[i + 1], rgba_[i + 2]});
        }
        source = rgb.data();
    }
    // Stride 0 means packed rows, whether source is the RGBA buffer or the three-byte copy.
    if (!png_image_write_to_file(&png, tmp.c_str(), 0, source, 0, nullptr)) {
        Log::print(LogPriority::Error, kTag, "PNG write of %s: %s", path.c_str(), png.message);
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return commit(tmp, path);
}

bool Image::writeJpeg(const std::string& path, int quality) const {
    const std::string tmp = path + ".part";
    FILE* file = std::fopen(tmp.c_str(), "wb");
    if (!file) {
        Log::print(LogPriority::Error, kTag, "can't write %s", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    // Built before setjmp, so it is still alive after an error jump and is freed on return.
    std::vector<uint8_t> row(static_cast<size_t>(width_) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        Log::print(LogPriority::Error, kTag, "JPEG write of %s: %s", path.c_str(), err.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space already set, as the defaults depend on it.
    jpeg_set_defaults(&info);
    // libjpeg clamps quality to 1..100; TRUE keeps the tables within baseline JPEG.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint8_t* in = &rgba_[static_cast<size_t>(info.next_scanline) * width_ * 4];
        for (int x = 0; x < width_; ++x) {
            row[x * 3] = in[x * 4];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // fclose writes out what is still buffered, so a full disk may show only here; commit() must
    // wait until it succeeds.
    const bool written = std::fclose(file) == 0;
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        Log::print(LogPriority::Error, kTag, "can't write %s", path.c_str());
        return false;
    }
    return commit(tmp, path);
}

} // namespace engine
