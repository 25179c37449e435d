/*
 * Turns the raw text of a talk into display lines in two separate steps. replace() puts in the
 * player's name and real line breaks; breakLines() then cuts the result to a width that the
 * caller's measure decides. Neither keeps state, so the replacement has to come first for its line
 * breaks to count.
 */
#include "Element/TalkWindowWords.h"

#include "engine/TextMetrics.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Moving past the inserted text keeps a player name that itself contains the searched text
        // from being replaced without end.
        at += to.size();
    }
}

} // namespace

std::string TalkWindowWords::replace(const std::string& words, const std::string& userName) {
    if (words == "wait") {
        return " ";
    }
    std::string text = words;
    replaceAll(text, "#name", userName);
    replaceAll(text, "＃ｎａｍｅ", userName);
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "¥n", "\n");
    return text;
}

std::vector<std::string> TalkWindowWords::breakLines(const std::string& text, const Measure& measure,
                                                     float maxWidth) {
    std::vector<std::string> lines;
    size_t begin = 0;
    // With "ab\n", begin reaches 3, equal to the size: the loop runs once more, finds an empty
    // part and adds no line.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Cutting decoded characters instead of bytes keeps a multi-byte character in one piece.
        std::u32string rest = engine::TextMetrics::decode(text.substr(begin, end - begin));
        while (!rest.empty()) {
            // Grow the prefix while it fits. A line always takes its first character, so a character wider
            // than the window, or a measure that says nothing, can't stall the break.
            size_t take = 1;
            while (take < rest.size() &&
                   measure(engine::TextMetrics::encode(rest.substr(0, take + 1))) <= maxWidth) {
                ++take;
            }
            lines.push_back(engine::TextMetrics::encode(rest.substr(0, take)));
            rest.erase(0, take);
        }
        begin = end + 1;
    }
    return lines;
}
