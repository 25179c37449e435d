/*
 * Checks the pixels and files that come out of ScreenCapture and RenderTexture. SmallScene sets up
 * a stage with known colours at known places, a capture or an off-screen render turns nodes into
 * an Image, and at and near compare single points with the expected colour. Saving is deferred:
 * captureScreen and saveToFile return before their callback has run, so the tests step one frame
 * before they look at the result. File names are relative and resolve against the writable path
 * that SmallScene sets.
 */
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WidgetStage.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::Image;
using engine::ScreenCapture;
using engine::Vec2;

namespace {

struct Rgb {
    // Signed, so that near can subtract channels without wrapping below zero.
    int r, g, b;
};

// A pixel by stage coordinates (y up) of a picture whose top row comes first.
Rgb at(const Image& image, int x, int y) {
    // The pixel is packed as red, green, blue, alpha from the top byte down. Row 0 is the top, so
    // in a picture 240 high stage y 120 is row 119.
    const uint32_t p = image.pixel(x, image.height() - 1 - y);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
               static_cast<int>((p >> 8) & 0xff)};
}

// JPEG moves colours a little.
bool near(const Rgb& got, const Rgb& want) {
    // The limit is strict and applies to each channel: against 255, a value of 216 passes and 215
    // does not.
    return std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 && std::abs(got.b - want.b) < 40;
}

// A 320 x 240 window: a red 40 x 40 sprite centred on (80, 120), a green "AB" in 40 points from (200, 100),
// and a hidden white sprite over everything.
struct SmallScene {
    // Members are destroyed in reverse order, so the stage goes before the directory that holds
    // its pictures.
    TempDir dir;
    WidgetStage stage{320, 240};
    SmallScene() {
        // Makes bare names such as "shot.jpg" land in this test's own directory.
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        Image(40, 40, 255, 0, 0, 255).saveToFile(dir.path() + "red.png");
        Image(320, 240, 255, 255, 255, 255).saveToFile(dir.path() + "white.png");
        engine::Sprite* sprite = engine::Sprite::create(dir.path() + "red.png");
        sprite->setPosition(80, 120);
        stage.add(sprite);
        engine::Label* label = engine::Label::createWithSystemFont("AB", "HiraKakuProN-W3", 40);
        label->setTextColor(engine::Color3B(0, 255, 0));
        label->setPosition(200, 100);
        stage.add(label);
        // Centred in the window, at its full size and with z-order 10, this sprite would turn
        // every sample white if a capture drew invisible nodes.
        engine::Sprite* cover = engine::Sprite::create(dir.path() + "white.png");
        cover->setPosition(160, 120);
        cover->setVisible(false);
        stage.scene()->addChild(cover, 10);
    }
};

} // namespace

TEST(ScreenCapture, WritesADecodableJpegShowingASpriteAndALabel) {
    SmallScene s;
    bool called = false;
    bool succeeded = false;
    std::string written;
    // The callback writes to locals by reference and runs during a later frame, so they must
    // outlive the frames call below.
    ScreenCapture::getInstance()->captureScreen(
        [&](bool ok, const std::string& path) {
            called = true;
            succeeded = ok;
            written = path;
        },
        "shot.jpg");
    EXPECT_FALSE(called); // on the next frame
    s.stage.frames(1);
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(written, s.dir.path() + "shot.jpg");

    Image shot;
    ASSERT_TRUE(shot.initWithFile(written));
    // Looks at the bytes themselves, since neither the .jpg name nor a successful decode proves
    // which format was written.
    const std::string bytes = engine::FileUtils::getInstance()->getDataFromFile(written);
    EXPECT_EQ(Image::detectFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              Image::Format::Jpeg);
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 240);
    struct Case {
        const char* what;
        int x, y;
        Rgb want;
    };
    // The sprite spans x 60 to 100 and y 100 to 140. The corner sample lies 3 points inside it and
    // the next one 10 points beyond its edge, which keeps both clear of the colours JPEG mixes
    // along an edge.
    const Case cases[] = {
        {"sprite centre", 80, 120, {255, 0, 0}},    {"sprite corner", 63, 103, {255, 0, 0}},
        {"beside the sprite", 110, 120, {0, 0, 0}}, {"first letter", 210, 124, {0, 255, 0}},
        {"second letter", 230, 124, {0, 255, 0}},   {"between the letters", 220, 124, {0, 0, 0}},
        {"background", 300, 20, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgb got = at(shot, c.x, c.y);
        EXPECT_TRUE(near(got, c.want)) << c.what << ": " << got.r << "," << got.g << "," << got.b;
    }
}

TEST(ScreenCapture, OpacityZOrderClippingAndTheFailSwitch) {
    SmallScene s;
    // The panel covers x 70 to 120 and y 90 to 140. Its yellow child is 200 wide and would reach x
    // 270 without clipping, so the sample at (150, 95) tells whether the clip works.
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(engine::Size(50, 50));
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(engine::Color3B(0, 0, 255));
    panel->setPosition(70, 90); // over the sprite's right part: drawn later, on top
    panel->setClippingEnabled(true);
    engine::Layout* inside = engine::Layout::create();
    inside->setContentSize(engine::Size(200, 10));
    inside->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    inside->setBackGroundColor(engine::Color3B(255, 255, 0));
    panel->addChild(inside);
    s.stage.add(panel);
    engine::Layout* under = engine::Layout::create();
    under->setContentSize(engine::Size(320, 240));
    under->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    under->setBackGroundColor(engine::Color3B(255, 255, 255));
    // White at opacity 128 over the black background gives about 128 in each channel, the grey
    // expected wherever nothing else is drawn.
    under->setOpacity(128);
    s.stage.scene()->addChild(under, -1);

    const Image image = ScreenCapture::getInstance()->captureImage();
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(near(at(image, 80, 120), {0, 0, 255}));     // panel over sprite
    EXPECT_TRUE(near(at(image, 65, 120), {255, 0, 0}));     // sprite beside the panel
    EXPECT_TRUE(near(at(image, 100, 95), {255, 255, 0}));   // child inside the clip
    EXPECT_TRUE(near(at(image, 150, 95), {128, 128, 128})); // clipped away: the half-opaque white
    EXPECT_TRUE(near(at(image, 300, 20), {128, 128, 128}));

    LogCapture log;
    // The switch sits on the shared instance, so it is turned off again at the end; otherwise
    // later captures would fail too.
    ScreenCapture::getInstance()->setFailing(true);
    EXPECT_TRUE(ScreenCapture::getInstance()->captureImage().empty());
    // Starts as true, so the check below passes only if the callback ran and reported failure.
    bool succeeded = true;
    ScreenCapture::getInstance()->captureScreen([&](bool ok, const std::string&) { succeeded = ok; },
                                                "fail.jpg");
    s.stage.frames(1);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(s.dir.path() + "fail.jpg"));
    EXPECT_TRUE(log.contains("could not capture"));
    ScreenCapture::getInstance()->setFailing(false);
}

TEST(RenderTexture, DrawsANodeClearedToAColourAndSavesJpegOrPng) {
    SmallScene s;
    engine::Sprite* sprite = engine::Sprite::create(s.dir.path() + "red.png");
    // The sprite is never added to the scene; render draws it directly. It covers 30 to 70 on both
    // axes of the texture, which leaves (5, 5) showing the blue clear colour.
    sprite->setPosition(50, 50);
    engine::RenderTexture* texture = engine::RenderTexture::create(100, 80);
    ASSERT_NE(texture, nullptr);
    texture->retain(); // past the frames below
    texture->beginWithClear(0, 0, 1, 1);
    texture->render(sprite);
    texture->end();

    struct Case {
        const char* name;
        engine::RenderTexture::Format format;
    };
    const Case cases[] = {{"rt.jpg", engine::RenderTexture::Format::JPEG},
                          {"rt.png", engine::RenderTexture::Format::PNG}};
    for (const Case& c : cases) {
        // Declared inside the loop and captured by reference, so the frame that runs the callback
        // has to be stepped in the same pass.
        std::string saved;
        ASSERT_TRUE(texture->saveToFile(
            c.name, c.format, false, [&](engine::RenderTexture*, const std::string& path) { saved = path; }));
        EXPECT_TRUE(saved.empty());
        s.stage.frames(1);
        EXPECT_EQ(saved, s.dir.path() + c.name);
        Image image;
        ASSERT_TRUE(image.initWithFile(saved)) << c.name;
        EXPECT_EQ(image.width(), 100);
        EXPECT_TRUE(near(at(image, 50, 50), {255, 0, 0})) << c.name;
        EXPECT_TRUE(near(at(image, 5, 5), {0, 0, 255})) << c.name;
    }
    // Balances the retain above.
    texture->release();
    LogCapture log;
    // A zero width is refused with a null result.
    EXPECT_EQ(engine::RenderTexture::create(0, 10), nullptr);
}

TEST(ScreenCapture, ResavesAPictureAsRgb) {
    TempDir dir;
    const std::string path = dir.path() + "alpha.png";
    ASSERT_TRUE(Image(4, 4, 10, 20, 30, 100).saveToFile(path));
    ASSERT_TRUE(ScreenCapture::resaveAsRGB(path));
    Image back;
    ASSERT_TRUE(back.initWithFile(path));
    // The picture was written with alpha 100, so a full alpha here shows that the file itself was
    // rewritten.
    EXPECT_EQ(back.pixel(1, 1) & 0xff, 0xffu);
    LogCapture log;
    EXPECT_FALSE(ScreenCapture::resaveAsRGB(dir.path() + "missing.png"));
}
