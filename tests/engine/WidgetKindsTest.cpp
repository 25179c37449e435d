/*
 * Checks how four widget kinds derive their size, clip rectangle and value range from what they
 * are given. Each test builds its widget without a scene, changes it step by step and reads the
 * result back. In the text and image tests each expectation rests on the setters before it, so
 * reordering them changes the numbers.
 */
#include "engine/Image.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/LoadingBar.h"
#include "engine/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::Image;
using engine::Size;

TEST(TextWidget, SizeFollowsTextFontAndArea) {
    engine::Text* text = engine::Text::create("abcd", "HiraKakuProN-W3", 20);
    EXPECT_EQ(text->getContentSize(), Size(40, 24));
    text->setString("あいうえお");
    EXPECT_EQ(text->getContentSize(), Size(100, 24));
    // Width 60 holds three characters of 20, so five wrap into two lines of 24. Height 0 leaves
    // the height to the text.
    text->setTextAreaSize(Size(60, 0));
    EXPECT_EQ(text->getContentSize(), Size(60, 48));
    text->setFontSize(10);
    // At size 10 the five characters need 50 and fit on one line, but the width stays the area's
    // 60.
    EXPECT_EQ(text->getContentSize(), Size(60, 12));
    text->setTextColor(engine::Color3B(1, 2, 3));
    text->setTextHorizontalAlignment(engine::Label::HAlign::Right);
    text->setFontName("fonts/a.ttf");
    EXPECT_EQ(text->getTextColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(text->getTextHorizontalAlignment(), engine::Label::HAlign::Right);
    EXPECT_EQ(text->getVirtualRenderer()->getFontKind(), engine::Label::FontKind::TrueType);
    // Counts characters, not the 15 bytes of their UTF-8 form.
    EXPECT_EQ(text->getStringLength(), 5);

    auto* copy = dynamic_cast<engine::Text*>(text->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "あいうえお");
    EXPECT_EQ(copy->getContentSize(), Size(60, 12));
}

TEST(ImageView, SizeIsThePicturesUnlessNineSlice) {
    TempDir dir;
    ASSERT_TRUE(Image(50, 30, 9, 9, 9, 255).saveToFile(dir.path() + "i.png"));
    engine::ImageView* view = engine::ImageView::create(dir.path() + "i.png");
    EXPECT_EQ(view->getContentSize(), Size(50, 30));
    view->setContentSize(Size(10, 10));
    // The new size has no effect yet but is remembered, and applies once nine-slice is switched on
    // below.
    EXPECT_EQ(view->getContentSize(), Size(50, 30));
    view->setScale9Enabled(true);
    EXPECT_EQ(view->getContentSize(), Size(10, 10));
    engine::ImageView* missing = engine::ImageView::create("nowhere.png");
    EXPECT_EQ(missing->getContentSize(), Size(Image::kPlaceholderWidth, Image::kPlaceholderHeight));
}

TEST(Layout, BackgroundAndClipping) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(Size(200, 100));
    EXPECT_EQ(panel->getBackGroundColorType(), engine::Layout::BackGroundColorType::NONE);
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::GRADIENT);
    panel->setBackGroundColor(engine::Color3B(255, 0, 0), engine::Color3B(0, 0, 255));
    panel->setBackGroundColorOpacity(128);
    EXPECT_EQ(panel->getBackGroundStartColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    engine::Rect clip;
    // The return value tells whether the panel clips at all; the rectangle is only read after a
    // true result.
    EXPECT_FALSE(panel->getClipRect(clip));
    panel->setClippingEnabled(true);
    ASSERT_TRUE(panel->getClipRect(clip));
    EXPECT_EQ(clip, engine::Rect(0, 0, 200, 100));
}

TEST(LoadingBar, PercentStaysWithinItsRange) {
    engine::LoadingBar* bar = engine::LoadingBar::create("bar.png", 40);
    struct Case {
        float set, expect;
    };
    // Values outside 0 to 100 move to the nearer end, so -5 gives 0 and 130 gives 100, while
    // fractions are kept.
    const Case cases[] = {{40, 40}, {0, 0}, {100, 100}, {-5, 0}, {130, 100}, {12.5f, 12.5f}};
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expect) << c.set;
    }
    bar->setDirection(engine::LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getDirection(), engine::LoadingBar::Direction::RIGHT);
}
