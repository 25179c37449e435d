/*
 * Turns UTF-8 into code points, gives each an advance by its width class and breaks the sequence
 * into lines. layout is the main path: it decodes the text, adds up advances letter by letter,
 * closes a line at a break or when the area is full, then drops lines that don't fit the height.
 * Each line's first and count index the decoded text, not the bytes, so users of a layout need the
 * same decoding.
 */
#include "engine/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Room for float sums such as 10 letters of 0.1: a line exactly as wide as the area still fits.
constexpr float kSlack = 0.001f;

bool inRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

} // namespace

TextMetrics::WidthClass TextMetrics::widthClass(char32_t c) {
    // Tested before the narrow ranges, because c < 0x7f below would also take the control
    // characters.
    if (c < 0x20 || c == 0x7f || inRange(c, 0x80, 0x9f) || inRange(c, 0x300, 0x36f) ||
        inRange(c, 0x200b, 0x200f) || inRange(c, 0xfe00, 0xfe0f) || c == 0xfeff) {
        return WidthClass::Zero;
    }
    if (c < 0x7f || inRange(c, 0xa0, 0x2ff) || inRange(c, 0x370, 0x52f) || inRange(c, 0x2000, 0x200a) ||
        inRange(c, 0x2010, 0x206f) || inRange(c, 0xff61, 0xffdc) || inRange(c, 0xffe8, 0xffee)) {
        return WidthClass::Narrow;
    }
    // Whatever no range lists counts as wide: 'A' (0x41) is narrow, while 0x3042 ends up here.
    return WidthClass::Wide;
}

float TextMetrics::advance(char32_t c, float fontSize) {
    switch (widthClass(c)) {
    case WidthClass::Zero:
        return 0;
    case WidthClass::Narrow:
        return fontSize * kNarrowAdvance;
    case WidthClass::Wide:
        break;
    }
    return fontSize * kWideAdvance;
}

float TextMetrics::lineHeight(float fontSize) {
    return fontSize * kLineHeight;
}

std::u32string TextMetrics::decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that can't start a
        // sequence. For E3 81 82 two follow, the lead leaves 3, and adding six bits each time
        // gives 0xC1, then 0x3042.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3f);
        }
        // Only the first byte is skipped, so the bytes after it are tried again: E3 41 becomes
        // U+FFFD and 'A'.
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Packs the bits the way decode unpacks them, the low six in the last byte: 0x3042 becomes E3 81
// 82.
std::string TextMetrics::encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

std::string TextMetrics::encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        out += encode(c);
    }
    return out;
}

float TextMetrics::width(const std::string& utf8, float fontSize) {
    float w = 0;
    for (char32_t c : decode(utf8)) {
        w += advance(c, fontSize);
    }
    return w;
}

TextMetrics::Layout TextMetrics::layout(const std::string& utf8, float fontSize, float areaWidth,
                                        float areaHeight) {
    const std::u32string text = decode(utf8);
    const bool wraps = areaWidth > 0;
    std::vector<Line> lines(1);
    std::u32string current;
    // Stores the finished line's text and opens the next one, whose first code point has the index
    // next.
    auto closeLine = [&](size_t next) {
        lines.back().text = encode(current);
        current.clear();
        lines.push_back(Line{});
        lines.back().first = next;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // The break takes an index but belongs to no line: "a\nb" gives lines starting at 0 and 2.
        // A break at the end leaves an empty last line.
        if (c == '\n') {
            closeLine(i + 1);
            continue;
        }
        const float a = advance(c, fontSize);
        Line& line = lines.back();
        // At size 10 and width 12, "abc" wraps before 'c', as 15 is over 12. The count test lets a
        // letter wider than the area stay on an empty line instead of leaving a blank line before
        // it.
        if (wraps && line.count > 0 && line.width + a > areaWidth + kSlack) {
            closeLine(i);
        }
        // Fetched again, because closeLine may have grown the vector, which moves its lines and
        // leaves the reference above dangling.
        Line& target = lines.back();
        target.width += a;
        target.count += 1;
        current.push_back(c);
    }
    lines.back().text = encode(current);

    Layout result;
    const float lh = lineHeight(fontSize);
    size_t shown = lines.size();
    if (areaHeight > 0 && wraps) {
        // Only whole lines show: at size 10 a line is 12 high, so a height of 30 keeps two. An
        // area lower than one line keeps none.
        shown = std::min(shown, static_cast<size_t>(std::floor((areaHeight + kSlack) / lh)));
        result.cut = shown < lines.size();
    }
    lines.resize(shown);
    float widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, line.width);
    }
    result.width = wraps ? areaWidth : widest;
    result.height = areaHeight > 0 ? areaHeight : lh * static_cast<float>(lines.size());
    result.lines = std::move(lines);
    return result;
}

} // namespace engine
