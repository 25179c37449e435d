#include "engine/TextMetrics.h"

#include <gtest/gtest.h>

using engine::TextMetrics;

TEST(TextMetrics, AdvanceByWidthClass) {
    struct Case {
        const char* text;
        float width; // at font size 20
    };
    const Case cases[] = {
        {"abcd", 40},             // ASCII: half the size each
        {"あいう", 60},           // kana: the full size
        {"漢字", 40},             // kanji
        {"ＡＢ", 40},             // full-width forms
        {"ｱｲ", 20},               // half-width kana
        {"aあb", 40},             // mixed
        {"e\xcc\x81", 10},        // a combining accent adds nothing
        {"\xf0\x9f\x98\x80", 20}, // emoji
        {"\xff", 20},             // a stray byte still takes room (U+FFFD)
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TextMetrics::width(c.text, 20), c.width) << c.text;
    }
    EXPECT_FLOAT_EQ(TextMetrics::lineHeight(20), 24);
    EXPECT_EQ(TextMetrics::encode(TextMetrics::decode("既読\nok")), "既読\nok");
}

TEST(TextMetrics, TextAreaRules) {
    struct Case {
        const char* text;
        float areaW, areaH;
        std::vector<std::string> lines;
        float width, height;
        bool cut;
    };
    const Case cases[] = {
        // (0, 0): one line per break, growing with the text.
        {"abcd", 0, 0, {"abcd"}, 40, 24, false},
        {"ab\ncdef", 0, 0, {"ab", "cdef"}, 40, 48, false},
        // (0, h): never wraps, keeps the height.
        {"あいうえおかきくけこ", 0, 30, {"あいうえおかきくけこ"}, 200, 30, false},
        // (w, 0): wraps at w and grows in height; the width is the area's.
        {"あいうえお", 50, 0, {"あい", "うえ", "お"}, 50, 72, false},
        {"あいう", 60, 0, {"あいう"}, 60, 24, false}, // an exact fit doesn't wrap
        {"ab\nあいう", 50, 0, {"ab", "あい", "う"}, 50, 72, false},
        {"", 50, 0, {""}, 50, 24, false},
        // (w, h): a fixed box that wraps and cuts what doesn't fit.
        {"あいうえお", 50, 48, {"あい", "うえ"}, 50, 48, true},
        {"あい", 50, 48, {"あい"}, 50, 48, false},
        {"あい", 50, 10, {}, 50, 10, true},
    };
    for (const auto& c : cases) {
        auto layout = TextMetrics::layout(c.text, 20, c.areaW, c.areaH);
        std::vector<std::string> lines;
        for (const auto& line : layout.lines) {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.areaW << "x" << c.areaH;
        EXPECT_FLOAT_EQ(layout.width, c.width) << c.text << " in " << c.areaW << "x" << c.areaH;
        EXPECT_FLOAT_EQ(layout.height, c.height) << c.text << " in " << c.areaW << "x" << c.areaH;
        EXPECT_EQ(layout.cut, c.cut) << c.text << " in " << c.areaW << "x" << c.areaH;
    }
}

TEST(TextMetrics, LinesKnowWhichLettersTheyHold) {
    // Letter indexes count every code point of the text, breaks included, so per-letter access stays
    // aligned with the string.
    auto layout = TextMetrics::layout("あいう\nえお", 20, 40, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].first, 0u);
    EXPECT_EQ(layout.lines[0].count, 2u);
    EXPECT_EQ(layout.lines[1].first, 2u);
    EXPECT_EQ(layout.lines[1].count, 1u);
    EXPECT_EQ(layout.lines[2].first, 4u);
    EXPECT_EQ(layout.lines[2].count, 2u);
}
