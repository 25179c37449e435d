#include "engine/Canvas.h"

#include <gtest/gtest.h>

using engine::Canvas;

namespace {
// RGB of a pixel counted from the top row, as the saved picture has it.
uint32_t rgb(const engine::Image& image, int x, int yFromTop) {
    return image.pixel(x, yFromTop) >> 8;
}
} // namespace

TEST(Canvas, DrawsInYUpPointsAndReadsBackStraightRgba) {
    Canvas canvas(40, 20);
    ASSERT_TRUE(canvas.ok());
    canvas.clear(Canvas::Color::rgb(255, 255, 255));
    canvas.setTransform(Canvas::Matrix::translate(10, 0));
    canvas.fillRect(0, 0, 10, 5, Canvas::Color::rgb(255, 0, 0)); // bottom-left band, moved right by 10
    canvas.setTransform(Canvas::Matrix{});
    canvas.fillRect(30, 15, 10, 5, Canvas::Color::rgb(0, 0, 255, 128)); // top right, half transparent
    auto image = canvas.toImage();
    ASSERT_EQ(image.width(), 40);
    EXPECT_EQ(rgb(image, 15, 18), 0xff0000u); // near the bottom row
    EXPECT_EQ(rgb(image, 5, 18), 0xffffffu);
    EXPECT_EQ(rgb(image, 15, 2), 0xffffffu);
    const uint32_t blended = rgb(image, 35, 2);
    EXPECT_NEAR(int(blended >> 16), 127, 2);
    EXPECT_EQ(blended & 0xff, 255u);
    EXPECT_EQ(image.pixel(0, 0) & 0xff, 255u); // opaque after the clear
}

TEST(Canvas, PicturesKeepTheirTopRowUpAndClipsNest) {
    engine::Image picture(2, 2, 0, 0, 0, 255);
    picture.data()[0] = 255; // top-left pixel red
    Canvas canvas(20, 20);
    canvas.clear(Canvas::Color::rgb(0, 0, 0, 0));
    canvas.setTransform(Canvas::Matrix::translate(0, 0) * Canvas::Matrix::scale(1, 1));
    canvas.drawImage(picture, 20, 20, 1.0f);
    auto image = canvas.toImage();
    EXPECT_EQ(rgb(image, 2, 2), 0xff0000u);
    EXPECT_EQ(rgb(image, 17, 17), 0x000000u);

    Canvas clipped(20, 20);
    clipped.clear(Canvas::Color::rgb(0, 0, 0, 0));
    clipped.pushClip(0, 0, 10, 10);
    clipped.fillRect(0, 0, 20, 20, Canvas::Color::rgb(0, 255, 0));
    clipped.popClip();
    clipped.fillRect(15, 15, 5, 5, Canvas::Color::rgb(0, 0, 255));
    auto c = clipped.toImage();
    EXPECT_EQ(c.pixel(5, 15), 0x00ff00ffu); // inside the clip (bottom left)
    EXPECT_EQ(c.pixel(15, 15) & 0xff, 0u);  // outside it
    EXPECT_EQ(c.pixel(17, 2), 0x0000ffffu); // drawn after the pop
}

TEST(Canvas, RotationTurnsClockwiseAndGradientsRunTopToBottom) {
    Canvas canvas(20, 20);
    canvas.clear(Canvas::Color::rgb(0, 0, 0));
    // A bar along +x from the centre, turned 90 degrees clockwise, points down.
    canvas.setTransform(Canvas::Matrix::translate(10, 10) * Canvas::Matrix::rotate(90));
    canvas.fillRect(0, -1, 9, 2, Canvas::Color::rgb(255, 255, 255));
    auto image = canvas.toImage();
    EXPECT_EQ(rgb(image, 10, 16), 0xffffffu);
    EXPECT_EQ(rgb(image, 10, 4), 0x000000u);

    Canvas gradient(4, 100);
    gradient.fillVerticalGradient(0, 0, 4, 100, Canvas::Color::rgb(255, 0, 0), Canvas::Color::rgb(0, 0, 255));
    auto g = gradient.toImage();
    EXPECT_GT(g.pixel(1, 1) >> 24, 240u);
    EXPECT_GT((g.pixel(1, 98) >> 8) & 0xff, 240u);
}
