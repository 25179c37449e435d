/*
 * Checks that a sprite takes its size from the picture it shows, whether that comes from a file, a
 * texture, a frame or a cached frame name. Pictures are written to a temporary folder and loaded
 * through the texture cache. Frames cut from them are registered by name in the frame cache. The
 * caches only serve lookups: a sprite holds on to what it shows. Failed lookups give null, false
 * or a placeholder, and are logged.
 */
#include "engine/Sprite.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::Image;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;

TEST(Sprite, SizeIsThePicturesAndFollowsEveryChangeOfPicture) {
    TempDir dir;
    // Stops the test when the picture can't be written, as everything after this needs the file.
    ASSERT_TRUE(Image(30, 20, 255, 0, 0, 255).saveToFile(dir.path() + "a.png"));
    ASSERT_TRUE(Image(8, 40, 0, 255, 0, 255).saveToFile(dir.path() + "b.png"));

    Sprite* sprite = Sprite::create(dir.path() + "a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);

    sprite->setTexture(dir.path() + "b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 40));
    EXPECT_EQ(sprite->getPictureName(), dir.path() + "b.png");

    auto texture = TextureCache::getInstance()->addImage(dir.path() + "a.png");
    Sprite* fromTexture = Sprite::createWithTexture(texture);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getTexture(), texture);
    EXPECT_EQ(fromTexture->getContentSize(), Size(30, 20));

    // A frame shows part of a texture, so the sprite is 10 x 5 although the picture is 30 x 20.
    // Setting the whole texture afterwards drops the frame and its size.
    auto frame = SpriteFrame::create(texture, SpriteFrame::Rect{0, 0, 10, 5});
    Sprite* fromFrame = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(10, 5));
    fromFrame->setTexture(texture);
    EXPECT_EQ(fromFrame->getContentSize(), Size(30, 20));
}

TEST(Sprite, FramesByNameSurviveClearingTheFrameCache) {
    TempDir dir;
    ASSERT_TRUE(Image(16, 16, 0, 0, 255, 255).saveToFile(dir.path() + "sheet.png"));
    auto texture = TextureCache::getInstance()->addImage(dir.path() + "sheet.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(texture, SpriteFrame::Rect{4, 4, 6, 3}), "icon.png");

    Sprite* sprite = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(sprite, nullptr);
    Sprite* other = Sprite::create();
    EXPECT_TRUE(other->setSpriteFrame("icon.png"));
    // Empties both caches while two sprites still show the frame. They must keep it, pixels
    // included, since neither can look it up again.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();

    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
    // Pixels are packed as red, green, blue, alpha from the highest byte down, so this is opaque
    // blue. Pixel (0, 0) of the frame is (4, 4) in the sheet.
    EXPECT_EQ(sprite->getSpriteFrame()->getImage().pixel(0, 0), 0x0000ffffu);
    EXPECT_EQ(other->getContentSize(), Size(6, 3));

    LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("icon.png"), nullptr);
    // A name that isn't found changes nothing: the sprite keeps its old frame and its size of 6 x
    // 3.
    EXPECT_FALSE(other->setSpriteFrame("gone.png"));
    EXPECT_EQ(other->getContentSize(), Size(6, 3));
    EXPECT_EQ(log.count("no sprite frame named"), 2);
}

TEST(Sprite, MissingPictureGivesThePlaceholderSizeAndEmptyNameGivesNull) {
    LogCapture log;
    Sprite* sprite = Sprite::create("images/nowhere.png");
    ASSERT_NE(sprite, nullptr);
    // A missing file still gives a usable sprite, so callers see null only for an empty name or a
    // null texture.
    EXPECT_EQ(sprite->getContentSize(), Size(Image::kPlaceholderWidth, Image::kPlaceholderHeight));
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // One line at least for each of the three failures above.
    EXPECT_GE(log.lines().size(), 3u);
}

TEST(Sprite, CloneKeepsPictureAndNodeProperties) {
    TempDir dir;
    ASSERT_TRUE(Image(12, 10, 1, 2, 3, 255).saveToFile(dir.path() + "c.png"));
    Sprite* sprite = Sprite::create(dir.path() + "c.png");
    sprite->setName("face");
    sprite->setPosition(5, 6);
    sprite->setOpacity(100);
    sprite->setFlippedX(true);
    Sprite* copy = sprite->clone();
    EXPECT_EQ(copy->getName(), "face");
    EXPECT_EQ(copy->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_TRUE(copy->isFlippedX());
    // The clone shares the texture and doesn't load the picture a second time.
    EXPECT_EQ(copy->getTexture(), sprite->getTexture());
}
