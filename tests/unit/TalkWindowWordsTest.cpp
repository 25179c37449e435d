#include "Element/TalkWindowWords.h"

#include "engine/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window's lines are 28 units high: a wide character advances 28, a narrow one 14.
float measure28(const std::string& text) {
    return engine::TextMetrics::width(text, 28);
}

std::string repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

TEST(TalkWindowWordsTest, Replacements) {
    struct Case {
        const char* words;
        const char* expect;
    };
    const Case cases[] = {
        {"wait", " "},
        {"wait ", "wait "},
        {"Wait", "Wait"},
        {"#nameくん", "Akiくん"},
        {"＃ｎａｍｅさん、#name!", "Akiさん、Aki!"},
        {"一行目\\n二行目", "一行目\n二行目"},
        {"一行目¥n二行目", "一行目\n二行目"},
        {"#name\\n¥n#name", "Aki\n\nAki"},
        {"#nam", "#nam"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TalkWindowWords::replace(c.words, "Aki"), c.expect) << c.words;
    }
}

TEST(TalkWindowWordsTest, BreaksAt560Units) {
    struct Case {
        std::string text;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {}},
        {repeat("あ", 20), {repeat("あ", 20)}},
        {repeat("あ", 21), {repeat("あ", 20), "あ"}},
        {repeat("a", 40), {repeat("a", 40)}},
        {repeat("a", 41), {repeat("a", 40), "a"}},
        // 39 narrow ones take 546 units; the wide one after them would reach 574.
        {repeat("a", 39) + "あa", {repeat("a", 39), "あa"}},
        {"a\n\nb\n", {"a", "b"}},
        {repeat("あ", 45), {repeat("あ", 20), repeat("あ", 20), repeat("あ", 5)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TalkWindowWords::breakLines(c.text, measure28), c.expect) << c.text;
    }
}

// A character wider than the line, or a measure that returns nothing, still moves the break on.
TEST(TalkWindowWordsTest, EveryLineTakesAtLeastOneCharacter) {
    const auto tooWide = [](const std::string& text) {
        return 1000.0f * engine::TextMetrics::decode(text).size();
    };
    EXPECT_EQ(TalkWindowWords::breakLines("あいう", tooWide), (std::vector<std::string>{"あ", "い", "う"}));

    const auto nothing = [](const std::string&) { return 0.0f; };
    EXPECT_EQ(TalkWindowWords::breakLines(repeat("あ", 100), nothing),
              (std::vector<std::string>{repeat("あ", 100)}));

    // Zero-width marks between wide characters ride on the line they follow.
    EXPECT_EQ(TalkWindowWords::breakLines(repeat("あ\u200b", 21), measure28),
              (std::vector<std::string>{repeat("あ\u200b", 20), "あ\u200b"}));
}

} // namespace
