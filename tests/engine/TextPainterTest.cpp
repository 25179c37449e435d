#include "engine/TextPainter.h"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::TextMetrics;
using engine::TextPainter;

namespace {

// Which columns of a pixel row (counted from the top) hold the colour fully; block edges are antialiased.
std::string row(const engine::Image& image, int yFromTop, uint32_t rgb) {
    std::string out;
    for (int x = 0; x < image.width(); ++x) {
        out += (image.pixel(x, yFromTop) >> 8) == rgb ? '#' : '.';
    }
    return out;
}

} // namespace

TEST(TextPainter, LettersAreBlocksInTheirCellsWithAlignmentAndPerLetterOverrides) {
    // Font size 10: narrow letters 5 wide, lines 12 high. "ab c" is 20 wide in a 30 x 24 box.
    const std::string text = "ab c\nd";
    const auto u = TextMetrics::decode(text);
    auto layout = TextMetrics::layout(text, 10, 0, 0);
    struct Case {
        TextPainter::HAlign h;
        const char* firstLine; // row 6 from the top: the middle of the first line
    };
    const Case cases[] = {
        {TextPainter::HAlign::Left, ".###..###.......###..........."},
        {TextPainter::HAlign::Center, "......###..###.......###......"},
        {TextPainter::HAlign::Right, "...........###..###.......###."},
    };
    for (const auto& c : cases) {
        Canvas canvas(30, 24);
        canvas.clear(Canvas::Color::rgb(0, 0, 0));
        TextPainter::paint(canvas, layout, u, 10, 30, 24, c.h, TextPainter::VAlign::Top,
                           Canvas::Color::rgb(255, 255, 255));
        auto image = canvas.toImage();
        EXPECT_EQ(row(image, 6, 0xffffff), c.firstLine);
        EXPECT_EQ(row(image, 0, 0xffffff), std::string(30, '.')); // margin above the letters
    }

    std::vector<TextPainter::Letter> letters(u.size());
    letters[1].visible = false; // "b" hidden
    letters[5].hasColor = true; // "d" red
    letters[5].color = Canvas::Color::rgb(255, 0, 0);
    Canvas canvas(30, 24);
    canvas.clear(Canvas::Color::rgb(0, 0, 0));
    TextPainter::paint(canvas, layout, u, 10, 30, 24, TextPainter::HAlign::Left, TextPainter::VAlign::Top,
                       Canvas::Color::rgb(255, 255, 255), &letters);
    auto image = canvas.toImage();
    EXPECT_EQ(row(image, 6, 0xffffff), ".###............###...........");
    EXPECT_EQ(row(image, 18, 0xff0000), ".###..........................");
}
