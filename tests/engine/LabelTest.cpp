#include "engine/Label.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using engine::Label;
using engine::Size;

// Advances are half the font size for ASCII and the full size for kana; a line is 1.2 times the size.
TEST(Label, ContentSizeFollowsTheTextAreaRulesAtOnce) {
    struct Case {
        const char* text;
        float areaW, areaH;
        float width, height;
        int lines;
    };
    const Case cases[] = {
        {"abcd", 0, 0, 40, 24, 1},                   // grows with the text
        {"ab\ncdef", 0, 0, 40, 48, 2},               // one line per break
        {"あいうえお", 60, 0, 60, 48, 2},            // wraps at 60 and grows: three letters, then two
        {"あいうえおかきくけこ", 60, 30, 60, 30, 1}, // a fixed box cuts what doesn't fit
        {"", 0, 0, 0, 24, 1},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "HiraKakuProN-W3", 20, Size(c.areaW, c.areaH));
        EXPECT_EQ(label->getContentSize(), Size(c.width, c.height)) << c.text;
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
    }

    Label* label = Label::createWithSystemFont("ab", "HiraKakuProN-W6", 20);
    label->setString("abcdef");
    EXPECT_EQ(label->getContentSize(), Size(60, 24));
    label->setSystemFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(120, 48));
    label->setDimensions(80, 0);
    EXPECT_EQ(label->getContentSize(), Size(80, 96));
}

TEST(Label, FontKindsKeepTheirNames) {
    Label* system = Label::createWithSystemFont("a", "HiraKakuProN-W3", 24);
    Label* ttf = Label::createWithTTF("a", "fonts/Marker Felt.ttf", 24);
    Label* bitmap = Label::createWithBMFont("font/number.fnt", "123");
    EXPECT_EQ(system->getFontKind(), Label::FontKind::System);
    EXPECT_EQ(ttf->getFontKind(), Label::FontKind::TrueType);
    EXPECT_EQ(ttf->getFontName(), "fonts/Marker Felt.ttf");
    EXPECT_EQ(bitmap->getFontKind(), Label::FontKind::Bitmap);
    EXPECT_FLOAT_EQ(bitmap->getFontSize(), Label::kBitmapFontSize);
    system->enableOutline(engine::Color3B(1, 2, 3), 2);
    EXPECT_EQ(system->getOutlineSize(), 2);
    EXPECT_EQ(system->getOutlineColor(), engine::Color3B(1, 2, 3));
}

TEST(Label, LettersAreAddressableByCodePointExceptBlanks) {
    Label* label = Label::createWithBMFont("font/message.fnt", "あい う\nえ");
    EXPECT_EQ(label->getStringLength(), 6);
    struct Case {
        int index;
        bool hasLetter;
    };
    const Case cases[] = {{0, true},  {1, true}, {2, false}, {3, true},
                          {4, false}, {5, true}, {6, false}, {-1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(label->getLetter(c.index) != nullptr, c.hasLetter) << c.index;
    }
    // The same letter every time, until the text changes.
    engine::Sprite* first = label->getLetter(0);
    EXPECT_EQ(label->getLetter(0), first);
    first->setVisible(false);
    label->getLetter(1)->setColor(engine::Color3B(255, 0, 0));
    EXPECT_FALSE(label->getLetter(0)->isVisible());
    EXPECT_EQ(label->getLetter(1)->getColor(), engine::Color3B(255, 0, 0));
    // The letter on the second line sits below the first line's.
    EXPECT_LT(label->getLetter(5)->getPositionY(), label->getLetter(0)->getPositionY());

    label->setString("xy");
    EXPECT_TRUE(label->getLetter(0)->isVisible());
    EXPECT_EQ(label->getLetter(2), nullptr);
}
