/*
 * Drives a Button through simulated touches, picture sources and title setters, and reads the
 * results back through its getters. The touch test needs the button on a WidgetStage, which turns
 * stage points into presses, while the size and title tests work on a button that has no parent.
 * Solid-colour pictures written to a temporary directory supply the files, and their 120 by 40
 * size is what the expected sizes and title position derive from.
 */
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/TempDir.h"
#include "support/WidgetStage.h"

#include <gtest/gtest.h>

using engine::Button;
using engine::Image;
using engine::Ref;
using engine::Size;
using engine::Vec2;

namespace {

// The directory is declared first because members initialise in order and the three paths are
// built from it.
struct Pictures {
    TempDir dir;
    std::string normal = dir.path() + "btn.png";
    std::string pressed = dir.path() + "btn_on.png";
    std::string disabled = dir.path() + "btn_off.png";
    Pictures() {
        Image(120, 40, 255, 0, 0, 255).saveToFile(normal);
        Image(120, 40, 0, 255, 0, 255).saveToFile(pressed);
        Image(120, 40, 0, 0, 255, 255).saveToFile(disabled);
    }
};

} // namespace

TEST(Button, ThePictureFollowsPressedAndDarkStates) {
    Pictures p;
    WidgetStage stage;
    Button* button = Button::create(p.normal, p.pressed, p.disabled);
    button->setPosition(200, 200);
    button->setTouchEnabled(true);
    stage.add(button);
    EXPECT_EQ(button->getContentSize(), Size(120, 40));
    EXPECT_EQ(button->getState(), Button::State::NORMAL);

    stage.down(Vec2(200, 200));
    EXPECT_EQ(button->getState(), Button::State::PRESSED);
    // A 120 by 40 picture placed at (200, 200) ends by x 320 and y 240 whatever its anchor, so
    // this point is off it.
    stage.move(Vec2(500, 500));
    EXPECT_EQ(button->getState(), Button::State::NORMAL); // off the button
    stage.up(Vec2(500, 500));

    button->setBright(false);
    EXPECT_EQ(button->getState(), Button::State::DISABLED);
    // Bright is restored first, so that the next DISABLED can come only from setEnabled.
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), Button::State::DISABLED);
    int heard = 0;
    // The listener counts every event type, so zero means that not even the start of the tap got
    // through.
    button->addTouchEventListener([&](Ref*, engine::Widget::TouchEventType) { ++heard; });
    stage.tap(Vec2(200, 200));
    EXPECT_EQ(heard, 0);
}

TEST(Button, PicturesFromNamedFramesAndNineSliceSizes) {
    Pictures p;
    auto texture = engine::TextureCache::getInstance()->addImage(p.normal);
    // The frame takes 60 by 20 of the 120 by 40 texture, so the content size tells whether the
    // frame or the whole picture was used.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::SpriteFrame::Rect{0, 0, 60, 20}), "btn_frame.png");
    Button* button = Button::create("btn_frame.png", "", "", engine::Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), Size(60, 20));
    EXPECT_EQ(button->getNormalFile(), "btn_frame.png");

    // Nine-slice off: the size stays the picture's; on: the given size holds.
    button->setContentSize(Size(300, 90));
    EXPECT_EQ(button->getContentSize(), Size(60, 20));
    // The 300 by 90 given while nine-slice was off is remembered and takes effect here without a
    // second setContentSize.
    button->setScale9Enabled(true);
    EXPECT_EQ(button->getContentSize(), Size(300, 90));
    button->setScale9Enabled(false);
    EXPECT_EQ(button->getContentSize(), Size(60, 20));
}

TEST(Button, TitleIsAChildTextNodeInTheCentre) {
    Pictures p;
    Button* button = Button::create(p.normal);
    // The title node does not exist until a title is set, and getTitleText has to cope with that
    // by returning an empty string.
    EXPECT_EQ(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleText(), "");
    button->setTitleText("OK");
    button->setTitleFontSize(28);
    button->setTitleColor(engine::Color3B(10, 20, 30));
    button->setTitleFontName("HiraKakuProN-W6");
    engine::Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), button);
    EXPECT_EQ(title->getString(), "OK");
    EXPECT_FLOAT_EQ(title->getFontSize(), 28);
    EXPECT_EQ(button->getTitleColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(button->getTitleFontName(), "HiraKakuProN-W6");
    // Half of the 120 by 40 picture.
    EXPECT_EQ(title->getPosition(), Vec2(60, 20));
    EXPECT_EQ(button->getDumpText(), "OK");

    button->setColor(engine::Color3B(128, 128, 128));
    button->setOpacity(100);
    EXPECT_EQ(button->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(button->getOpacity(), 100);

    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTitleText(), "OK");
    EXPECT_EQ(copy->getChildrenCount(), 1u); // the title once, not a cloned second one
    EXPECT_EQ(copy->getNormalFile(), p.normal);
}
