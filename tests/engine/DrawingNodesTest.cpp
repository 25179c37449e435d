/*
 * Checks nodes that draw something other than a plain picture: particles, filled shapes, stencil
 * clipping and a progress ring. The particle test steps a stage and watches counts and states over
 * time. The others render a node into a 100 by 100 RenderTexture between beginWithClear and end,
 * then read single pixels from the resulting image. Sample points lie well inside or outside a
 * shape, so exact colours can be expected.
 */
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Layout.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WidgetStage.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::Color4F;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

// Takes y upwards from the bottom, while the image counts rows from the top. The result holds red,
// green, blue and alpha from the top byte down.
uint32_t pixelAt(const engine::Image& image, int x, int y) {
    return image.pixel(x, image.height() - 1 - y);
}

} // namespace

TEST(ParticleSystem, CountsTimeStopsResetsAndRemovesItself) {
    TempDir dir;
    // Lets the bare plist name below be found in the temporary directory.
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before create reads it.
    std::ofstream(dir.path() + "hart_get.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>40</real>"
           "<key>duration</key><real>0.5</real><key>particleLifespan</key><real>0.5</real></dict></plist>";
    WidgetStage stage;
    ParticleSystem* p = ParticleSystem::create("hart_get.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 40);
    p->setTotalParticles(10);
    EXPECT_EQ(p->getTotalParticles(), 10);
    p->setAutoRemoveOnFinish(true);
    stage.add(p);

    // At 30 frames per second the duration of 0.5 s is 15 frames, so after 14 the system must
    // still be emitting.
    stage.frames(14);
    EXPECT_TRUE(p->isActive());
    stage.frames(1); // 0.5 s: emitting ends, the last particles still live
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 10);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // The system removes itself from its parent during the next frames, and this reference keeps
    // it valid for the checks after that.
    p->retain();
    // Emission takes 15 frames after the reset, and the last particles need up to 15 more to die.
    stage.frames(15 + 15);
    EXPECT_EQ(p->getParent(), nullptr); // removed itself when the last particle died
    EXPECT_EQ(p->getParticleCount(), 0);
    p->release();

    // Endless ones run until stopped.
    ParticleSystem* endless = ParticleSystem::createWithTotalParticles(5);
    stage.add(endless);
    stage.runFor(10);
    EXPECT_TRUE(endless->isActive());
    // Stopping ends only the emission. Particles already out live on, so isRunningParticles stays
    // true until their time is up.
    endless->stopSystem();
    EXPECT_FALSE(endless->isActive());
    EXPECT_TRUE(endless->isRunningParticles());
    stage.runFor(1.1);
    EXPECT_FALSE(endless->isRunningParticles());
    EXPECT_NE(endless->getParent(), nullptr); // not asked to remove itself

    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("particles/missing.plist"), nullptr);
}

TEST(DrawNode, KeepsFilledTrianglesAndDrawsThem) {
    engine::DrawNode* node = engine::DrawNode::create();
    const Vec2 pentagon[] = {{50, 10}, {90, 40}, {75, 90}, {25, 90}, {10, 40}};
    node->drawSolidPoly(pentagon, 5, Color4F(1, 0, 0, 1));
    node->drawTriangle(Vec2(0, 0), Vec2(20, 0), Vec2(0, 20), Color4F(0, 1, 0, 0.5f));
    // The five-cornered polygon becomes three triangles, and the single triangle drawn after it is
    // the fourth, at index 3.
    ASSERT_EQ(node->getTriangles().size(), 4u);
    EXPECT_EQ(node->getTriangles()[3].color, Color4F(0, 1, 0, 0.5f));

    engine::RenderTexture* texture = engine::RenderTexture::create(100, 100);
    texture->beginWithClear(0, 0, 0, 1);
    texture->render(node);
    texture->end();
    const engine::Image image = texture->newImage();
    EXPECT_EQ(pixelAt(image, 50, 50), 0xff0000ffu);
    EXPECT_EQ(pixelAt(image, 95, 95), 0x000000ffu);
    // The point is inside the small triangle, as 3 + 3 is less than 20. The shift by 16 picks out
    // green, and half of 255 is about 128.
    EXPECT_NEAR(static_cast<int>((pixelAt(image, 3, 3) >> 16) & 0xff), 128, 2); // half-green over black
    node->clear();
    EXPECT_TRUE(node->getTriangles().empty());
}

TEST(ClippingNode, ShowsChildrenOnlyInsideTheStencil) {
    engine::ClippingNode* clip = engine::ClippingNode::create();
    engine::Layout* area = engine::Layout::create();
    area->setContentSize(engine::Size(40, 40));
    area->setPosition(10, 10);
    // The area has no background of its own; its 40 by 40 size does the clipping. It spans 10 to
    // 50 on both axes, so (30, 30) is inside and (70, 70) is outside.
    clip->setStencil(area);
    engine::Layout* fill = engine::Layout::create();
    fill->setContentSize(engine::Size(100, 100));
    fill->setBackGroundColorType(engine::Layout::BackGroundColorType::SOLID);
    fill->setBackGroundColor(engine::Color3B(255, 255, 255));
    clip->addChild(fill);

    engine::RenderTexture* texture = engine::RenderTexture::create(100, 100);
    texture->beginWithClear(0, 0, 0, 1);
    texture->render(clip);
    texture->end();
    const engine::Image image = texture->newImage();
    EXPECT_EQ(pixelAt(image, 30, 30), 0xffffffffu);
    EXPECT_EQ(pixelAt(image, 70, 70), 0x000000ffu);

    // Without a stencil the children are drawn unclipped, so the point that was black turns white.
    clip->setStencil(nullptr);
    texture->beginWithClear(0, 0, 0, 1);
    texture->render(clip);
    texture->end();
    EXPECT_EQ(pixelAt(texture->newImage(), 70, 70), 0xffffffffu);
}

// The ring grows clockwise from 12 o'clock: a quarter shows the top-right quarter of the picture only.
TEST(ProgressTimer, ShowsThePictureOverAClockwiseSliceOfItsPercentage) {
    engine::Sprite* picture = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage(engine::Image(100, 100, 255, 255, 255, 255)));
    engine::ProgressTimer* ring = engine::ProgressTimer::create(picture);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getContentSize().width, 100);
    // Puts the ring's bottom-left corner on the origin, so that the picture fills the whole
    // texture.
    ring->setAnchorPoint(Vec2(0, 0));

    struct Case {
        float percent;
        float kept;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // Each 25 percent uncovers one more quarter. Values outside the range are clamped when set:
    // 150 is kept as 100 and -5 as 0.
    const Case cases[] = {
        {0, 0, false, false, false, false},  {25, 25, true, false, false, false},
        {50, 50, true, true, false, false},  {75, 75, true, true, true, false},
        {100, 100, true, true, true, true},  {150, 100, true, true, true, true},
        {-5, 0, false, false, false, false},
    };
    engine::RenderTexture* texture = engine::RenderTexture::create(100, 100);
    for (const Case& c : cases) {
        ring->setPercentage(c.percent);
        EXPECT_EQ(ring->getPercentage(), c.kept) << c.percent;
        // The texture is shared by all cases, so without this clear the slices of earlier cases
        // would still show.
        texture->beginWithClear(0, 0, 0, 1);
        texture->render(ring);
        texture->end();
        const engine::Image image = texture->newImage();
        // The four points lie 20 across and 30 up or down from the centre at (50, 50), away from
        // the lines where the quarters meet.
        auto lit = [&image](int x, int y) { return pixelAt(image, x, y) == 0xffffffffu; };
        EXPECT_EQ(lit(70, 80), c.topRight) << c.percent;
        EXPECT_EQ(lit(70, 20), c.bottomRight) << c.percent;
        EXPECT_EQ(lit(30, 20), c.bottomLeft) << c.percent;
        EXPECT_EQ(lit(30, 80), c.topLeft) << c.percent;
    }

    LogCapture log;
    // A ring needs a picture; null gives null back.
    EXPECT_EQ(engine::ProgressTimer::create(nullptr), nullptr);
}
