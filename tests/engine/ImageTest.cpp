/*
 * Round-trips small images through PNG and JPEG files and through memory, then checks the decoded
 * size, colours and alpha. Files go into a TempDir and come back through initWithFile, or through
 * readBytes and initWithBytes. pixel() gives a colour as one 32-bit number with red in the top
 * byte and alpha in the lowest, while data() holds the same channels as single bytes in that
 * order. The last test feeds in undecodable input and expects false, a log line and an empty
 * image.
 */
#include "engine/Image.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Four quadrants of distinct colours, the bottom right half transparent.
engine::Image quadrants() {
    engine::Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows are packed without padding at four bytes a pixel, so (6, 6) starts at byte (6 *
            // 8 + 6) * 4 = 216.
            uint8_t* p = &image.data()[(y * 8 + x) * 4];
            const bool right = x >= 4, bottom = y >= 4;
            p[0] = right ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            p[2] = 40;
            p[3] = right && bottom ? 128 : 255;
        }
    }
    return image;
}

// A path that can't be opened gives an empty vector, not an error, so callers assert that the save
// worked first.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(Image, PngKeepsEveryPixelAndAlphaThroughFileAndMemory) {
    TempDir dir;
    const std::string path = dir.path() + "q.png";
    ASSERT_TRUE(quadrants().saveToFile(path));

    engine::Image fromFile;
    ASSERT_TRUE(fromFile.initWithFile(path));
    EXPECT_EQ(fromFile.width(), 8);
    EXPECT_EQ(fromFile.height(), 8);
    EXPECT_EQ(fromFile.data(), quadrants().data());

    auto bytes = readBytes(path);
    engine::Image fromBytes;
    ASSERT_TRUE(fromBytes.initWithBytes(bytes.data(), bytes.size()));
    // Right and bottom: 255, 255, 40, 128 packs to ff ff 28 80. Colour multiplied by alpha would
    // show about 80 for red and green instead.
    EXPECT_EQ(fromBytes.pixel(6, 6), 0xffff2880u);
    EXPECT_EQ(fromBytes.pixel(0, 0), 0x000028ffu);
}

TEST(Image, JpegIsOpaqueRgbCloseToTheSource) {
    TempDir dir;
    engine::Image red(16, 16, 220, 30, 30, 255);
    ASSERT_TRUE(red.saveToFile(dir.path() + "red.jpg"));
    engine::Image back;
    ASSERT_TRUE(back.initWithFile(dir.path() + "red.jpg"));
    ASSERT_EQ(back.width(), 16);
    const uint32_t p = back.pixel(8, 8);
    // JPEG is lossy, so colours get a margin of 6, but it stores no alpha, so that must come back
    // as exactly 255.
    EXPECT_NEAR(int(p >> 24), 220, 6);
    EXPECT_NEAR(int((p >> 16) & 0xff), 30, 6);
    EXPECT_EQ(p & 0xff, 255u);
}

TEST(Image, FormatComesFromTheBytesNotTheName) {
    TempDir dir;
    // A PNG saved under a ".jpg" name is still read back as PNG (re-saving decides by extension).
    ASSERT_TRUE(quadrants().saveToFile(dir.path() + "q.png"));
    auto png = readBytes(dir.path() + "q.png");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the image is read.
    std::ofstream(dir.path() + "disguised.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(dir.path() + "disguised.jpg"));
    EXPECT_EQ(image.pixel(6, 6) & 0xff, 128u);
}

TEST(Image, ResaveAsRgbDropsAlpha) {
    TempDir dir;
    ASSERT_TRUE(quadrants().saveToFile(dir.path() + "rgb.png", true));
    engine::Image back;
    ASSERT_TRUE(back.initWithFile(dir.path() + "rgb.png"));
    // Only the low byte differs from the source's 0xffff2880: the colour is kept as it was, not
    // blended with a background.
    EXPECT_EQ(back.pixel(6, 6), 0xffff28ffu);
}

TEST(Image, UnreadableDataLogsAndLeavesAnEmptyImage) {
    TempDir dir;
    ASSERT_TRUE(quadrants().saveToFile(dir.path() + "q.png"));
    ASSERT_TRUE(engine::Image(8, 8, 1, 2, 3, 255).saveToFile(dir.path() + "q.jpg"));
    auto png = readBytes(dir.path() + "q.png");
    auto jpg = readBytes(dir.path() + "q.jpg");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"truncated jpeg", std::vector<uint8_t>(jpg.begin(), jpg.begin() + 20)},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // Starts with a 4 by 4 picture, so empty() shows that a failed load also clears what was
        // there before.
        engine::Image image(4, 4);
        EXPECT_FALSE(image.initWithBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_TRUE(image.empty()) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
    }
    LogCapture log;
    engine::Image missing;
    EXPECT_FALSE(missing.initWithFile(dir.path() + "none.png"));
    EXPECT_TRUE(log.contains("none.png"));
    EXPECT_FALSE(missing.saveToFile(dir.path() + "out.png"));
    EXPECT_EQ(engine::Image::placeholder().width(), engine::Image::kPlaceholderWidth);
    EXPECT_EQ(engine::Image::placeholder().height(), engine::Image::kPlaceholderHeight);
}
