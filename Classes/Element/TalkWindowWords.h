#pragma once

#include <functional>
#include <string>
#include <vector>

// The text rules of the talk windows, apart from any node: the word replacements and the break into
// display lines that fit the window.
class TalkWindowWords {
public:
    static constexpr float kLineWidth = 560.0f;

    // Width of a text as the window's line would lay it out.
    using Measure = std::function<float(const std::string& text)>;

    // "wait" alone becomes one blank; "#name" and "＃ｎａｍｅ" become the player's name; "\n" written as
    // two characters and "¥n" become line breaks.
    static std::string replace(const std::string& words, const std::string& userName);

    // Each part between line breaks cut into the longest prefixes that measure at most maxWidth; empty
    // parts give no line.
    static std::vector<std::string> breakLines(const std::string& text, const Measure& measure,
                                               float maxWidth = kLineWidth);
};
