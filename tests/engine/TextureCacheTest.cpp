/*
 * Checks picture loading from a path to a cached texture, and from there to named sprite frames
 * cut out of it. Pictures come from temporary files or from images built in memory, and are loaded
 * through the texture cache under a path or key. Frames refer to such a texture, and the frame
 * cache hands them out by name. The caches and the file utilities are reached through
 * getInstance(), so what one test leaves in them can reach the next one in the same process.
 * Textures and frames are held by pointer, which lets a holder outlast its cache entry.
 */
#include "engine/TextureCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using engine::Image;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;

TEST(TextureCache, LoadsOnceDropsOnePathAndPurgesWithoutBreakingHolders) {
    TempDir dir;
    const std::string path = dir.path() + "shot.png";
    ASSERT_TRUE(Image(10, 6, 255, 0, 0, 255).saveToFile(path));
    auto cache = TextureCache::getInstance();
    auto first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 10);
    // Comparing pointers, not sizes, proves that the second call returned the cached object
    // instead of decoding the file again.
    EXPECT_EQ(cache->addImage(path), first);

    // A new picture under the same name shows only after the path is dropped.
    ASSERT_TRUE(Image(20, 12, 0, 255, 0, 255).saveToFile(path));
    // The file is now 20 wide, so 10 here means that the cache looks only at the path and does not
    // notice a changed file.
    EXPECT_EQ(cache->addImage(path)->getPixelsWide(), 10);
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    auto second = cache->addImage(path);
    EXPECT_EQ(second->getPixelsWide(), 20);
    EXPECT_EQ(first->getPixelsWide(), 10); // the old holder still has its picture

    cache->removeAllTextures();
    EXPECT_EQ(cache->size(), 0u);
    // Pixels are packed with red in the top byte and alpha in the lowest, so opaque green reads
    // 0x00ff00ff. The purge empties the cache, but second still owns its texture.
    EXPECT_EQ(second->getImage().pixel(0, 0), 0x00ff00ffu);
}

TEST(TextureCache, MissingOrBrokenPicturesGiveTheLoggedPlaceholder) {
    TempDir dir;
    LogCapture log;
    auto cache = TextureCache::getInstance();
    auto missing = cache->addImage(dir.path() + "none.png");
    // A failed load by path still gives a texture, so callers have to ask isPlaceholder() to tell
    // failure from success; a null check is not enough.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(missing->getPixelsWide(), Image::kPlaceholderWidth);
    EXPECT_EQ(missing->getPixelsHigh(), Image::kPlaceholderHeight);
    EXPECT_TRUE(log.contains("none.png"));
    EXPECT_TRUE(cache->addImage("")->isPlaceholder());

    // From memory (a downloaded or Base64 picture): an empty one gives null.
    auto fromMemory = cache->addImage(Image(3, 3, 1, 2, 3, 255), "banner:1");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(cache->getTextureForKey("banner:1"), fromMemory);
    EXPECT_EQ(cache->addImage(Image(), "banner:2"), nullptr);
}

TEST(SpriteFrame, CutsUprightPixelsAlsoFromRotatedFramesAndSurvivesACacheClear) {
    // A 3 x 2 sheet; the frame at (1, 0) is 2 x 2 stored turned clockwise.
    Image sheet(3, 2);
    // Writes only red and alpha, at four bytes a pixel and three pixels a row. For (2, 1) the red
    // byte is at (1 * 3 + 2) * 4 = 20 and alpha at 23. The different red values identify the
    // pixels after the turn.
    auto set = [&](int x, int y, uint8_t r) {
        sheet.data()[(y * 3 + x) * 4] = r;
        sheet.data()[(y * 3 + x) * 4 + 3] = 255;
    };
    set(1, 0, 10); // upright bottom-left
    set(2, 0, 20); // upright top-left
    set(1, 1, 30); // upright bottom-right
    set(2, 1, 40); // upright top-right
    auto texture = TextureCache::getInstance()->addImage(sheet, "sheet");
    // Turning the frame back reads upright (u, v) from sheet (2 - v, u). Upright (0, 0) comes from
    // sheet (2, 0), which is 20, and upright (0, 1) from sheet (1, 0), which is 10.
    auto frame = SpriteFrame::create(texture, {1, 0, 2, 2}, true);
    ASSERT_NE(frame, nullptr);
    const Image& upright = frame->getImage();
    EXPECT_EQ(upright.pixel(0, 0) >> 24, 20u);
    EXPECT_EQ(upright.pixel(1, 0) >> 24, 40u);
    EXPECT_EQ(upright.pixel(0, 1) >> 24, 10u);
    EXPECT_EQ(upright.pixel(1, 1) >> 24, 30u);

    // A square frame can't show whether width and height are swapped. This one is 1 x 2 in the
    // sheet and has to report 2 x 1.
    auto tall = SpriteFrame::create(texture, {0, 0, 1, 2}, true);
    EXPECT_FLOAT_EQ(tall->getWidth(), 2);
    EXPECT_FLOAT_EQ(tall->getHeight(), 1);

    auto frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(frame, "a.png");
    EXPECT_EQ(frames->getSpriteFrameByName("a.png"), frame);
    EXPECT_EQ(frames->getSpriteFrameByName("b.png"), nullptr);
    auto held = frames->getSpriteFrameByName("a.png");
    TextureCache::getInstance()->removeAllTextures();
    frames->removeSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(held->getImage().pixel(1, 1) >> 24, 30u); // a built holder keeps working
}

TEST(SpriteFrameCache, ReadsASpriteSheetPropertyListNextToItsPicture) {
    TempDir dir;
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    // The whole sheet starts opaque blue. The loop then sets red and clears blue at byte offset 2
    // in columns 0 to 3, and leaves alpha at 255.
    Image sheet(8, 4, 0, 0, 255, 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            sheet.data()[(y * 8 + x) * 4] = 255; // left half red
            sheet.data()[(y * 8 + x) * 4 + 2] = 0;
        }
    }
    std::filesystem::create_directories(dir.path() + "images");
    ASSERT_TRUE(sheet.saveToFile(dir.path() + "images/01_sprite.png"));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the list is read. The entries use both key spellings, frame with rotated and textureRect
    // with textureRotated, and the last one has a rectangle with only one pair.
    std::ofstream(dir.path() + "images/01_sprite.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>images/red.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
      <key>rotated</key><false/></dict>
    <key>images/blue.png</key><dict><key>textureRect</key><string>{{4, 0}, {4, 2}}</string>
      <key>textureRotated</key><true/></dict>
    <key>broken.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>01_sprite.png</string></dict>
</dict></plist>)";
    auto frames = SpriteFrameCache::getInstance();
    LogCapture log;
    // One bad entry does not fail the list: the call returns true, the bad name is logged and the
    // other frames are there.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("images/01_sprite.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("images/01_sprite.plist"));
    EXPECT_TRUE(log.contains("broken.png"));
    auto red = frames->getSpriteFrameByName("images/red.png");
    auto blue = frames->getSpriteFrameByName("images/blue.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(red->getTexture()->isPlaceholder());
    EXPECT_EQ(red->getImage().pixel(3, 3), 0xff0000ffu);
    EXPECT_FLOAT_EQ(blue->getWidth(), 2); // stored turned: 4 x 2 in the sheet, 2 x 4 upright
    EXPECT_FLOAT_EQ(blue->getHeight(), 4);
    // Upright (1, 3) lies at sheet (4, 1), the first column right of the red half, so a cut that
    // is one column off would show red here.
    EXPECT_EQ(blue->getImage().pixel(1, 3), 0x0000ffffu);

    EXPECT_FALSE(frames->addSpriteFramesWithFile("images/none.plist"));
    EXPECT_TRUE(log.contains("none.plist"));
}

TEST(TextureCache, BareNamesResolveThroughTheAssetRootAndTheSearchPaths) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "assets/images");
    ASSERT_TRUE(Image(7, 5, 0, 0, 255, 255).saveToFile(dir.path() + "assets/images/dot.png"));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(dir.path() + "assets/");
    files->setSearchPaths({"images"});
    auto cache = TextureCache::getInstance();
    // The first name is found directly under the asset root. The second has no directory and needs
    // the search path "images", itself relative to that root.
    for (const char* name : {"images/dot.png", "dot.png"}) {
        auto texture = cache->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_FALSE(texture->isPlaceholder()) << name;
        EXPECT_EQ(texture->getPixelsWide(), 7) << name;
    }
    // Both settings outlive this test, so they are emptied to keep later lookups out of its
    // temporary directory.
    files->setSearchPaths({});
    files->setAssetRoot("");
}
