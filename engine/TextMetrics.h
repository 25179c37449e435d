#pragma once

#include <string>
#include <vector>

namespace engine {

// Deterministic text metrics, the same on every machine: each code point advances by a fixed share of the
// font size according to its width class, and each line is a fixed height per font size. No font file is
// read, so every rule that depends on how text is laid out can be tested exactly.
//
// Text areas: (0, 0) is one line per "\n" that grows with the text; (w, 0) wraps at w (by letter, the way
// the game's Japanese texts wrap) and grows in height; (w, h) is a fixed box that wraps at w and cuts the
// lines that don't fit in h. A zero width with a height keeps the height and never wraps.
class TextMetrics {
public:
    enum class WidthClass { Zero, Narrow, Wide };

    static constexpr float kNarrowAdvance = 0.5f; // of the font size: ASCII, Latin, half-width kana
    static constexpr float kWideAdvance = 1.0f;   // kana, kanji, full-width forms, emoji
    static constexpr float kLineHeight = 1.2f;    // of the font size

    struct Line {
        std::string text; // UTF-8, without the line break
        float width = 0;  // sum of the advances
        size_t first = 0; // index of the first code point of the line in the whole text
        size_t count = 0; // code points on the line (without the break)
    };

    struct Layout {
        std::vector<Line> lines; // only the lines that show (a fixed box cuts the rest)
        float width = 0;         // content size of the laid-out text
        float height = 0;
        bool cut = false; // some text didn't fit in a fixed box
    };

    static WidthClass widthClass(char32_t codePoint);
    static float advance(char32_t codePoint, float fontSize);
    static float lineHeight(float fontSize);

    // Invalid UTF-8 bytes become U+FFFD, one per byte, so a broken text still lays out.
    static std::u32string decode(const std::string& utf8);
    static std::string encode(const std::u32string& text);
    static std::string encode(char32_t codePoint);

    // Width of the text as one line ("\n" ends nothing here; it has no width).
    static float width(const std::string& utf8, float fontSize);
    static Layout layout(const std::string& utf8, float fontSize, float areaWidth, float areaHeight);
};

} // namespace engine
