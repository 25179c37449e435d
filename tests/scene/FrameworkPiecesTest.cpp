// The small pieces of the in-house library: the Base64 picture of the banner-image table and the two
// popup bases of the paged screens.

#include "Framework/Base64Image.h"
#include "Framework/PagePopupBase.h"
#include "Framework/Popup.h"
#include "Scene/HelloWorld.h"
#include "engine/Base64.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/SpriteFrame.h"
#include "engine/TimelineAction.h"
#include "support/SceneTest.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns the bytes of a single-coloured PNG by saving it to the writable folder and reading the
// file back. Each call uses the same file name.
std::string pngBytes(int width, int height) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "base64_source.png";
    engine::Image(width, height, 200, 30, 60, 255).saveToFile(path);
    // Binary mode keeps the PNG bytes as they are; text mode may translate line ends on some
    // platforms.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FrameworkPiecesTest : public SceneTest {
protected:
    int closes = 0;
    int ends = 0;

    void prepareWorld() override {
        // Row 1 is a real picture of 3 x 2 pixels. The others each break one step: no data, text
        // that is not Base64, and valid Base64 whose content is not a picture.
        world.write("banner_image",
                    {{"id", GameWorld::kKey}, {"imagePath", GameWorld::kText}, {"image", GameWorld::kText}},
                    {{"1", "banner/picture.png", engine::Base64::encode(pngBytes(3, 2))},
                     {"2", "banner/empty.png", ""},
                     {"3", "banner/not_base64.png", "***"},
                     {"4", "banner/not_a_picture.png", engine::Base64::encode("plain words")}});
        // Lets the tests name their layout files without a folder.
        engine::FileUtils::getInstance()->addSearchPath(std::string(LIRRA_TEST_SOURCE_DIR) +
                                                        "/tests/fixtures/layouts");
    }

    // Returns null when the layout can't be set up, and the popup is then not added to the scene.
    // The name "page" is the start of the tap paths used below.
    PagePopupBase* addPagePopup(const std::string& file, const std::string& closeName) {
        PagePopupBase* popup = PagePopupBase::create();
        if (!popup->initUI(file, closeName)) {
            return nullptr;
        }
        popup->setName("page");
        // Code 0 adds 1 and any other code adds 100, so closes == 1 proves a single close with the
        // right code.
        popup->closeCallback = [this](int code) { closes += code == 0 ? 1 : 100; };
        scene->addChild(popup);
        return popup;
    }
};

TEST_F(FrameworkPiecesTest, Base64PictureComesWholeOrNotAtAll) {
    const auto frame = Base64Image::getSpriteFrame("banner/picture.png");
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->getWidth(), 3);
    EXPECT_FLOAT_EQ(frame->getHeight(), 2);
    EXPECT_EQ(frame->getImage().pixel(0, 0), frame->getTexture()->getImage().pixel(0, 0));
    EXPECT_FALSE(frame->getTexture()->isPlaceholder());

    // The first name has no row in the table, the others have one with unusable data. All must
    // give no frame at all, not a placeholder.
    for (const char* name :
         {"banner/unknown.png", "banner/empty.png", "banner/not_base64.png", "banner/not_a_picture.png"}) {
        EXPECT_FALSE(Base64Image::getSpriteFrame(name)) << name;
    }
}

TEST_F(FrameworkPiecesTest, PagePopupTurnsItsMaskOffAndAnswersItsCloseButton) {
    PagePopupBase* popup = addPagePopup("page_popup.csb", "");
    ASSERT_NE(popup, nullptr);
    auto* mask = popup->getCsb()->getChildByName<engine::Layout>("mask");
    auto* base = dynamic_cast<engine::Layout*>(popup->getPopupBase());
    ASSERT_NE(base, nullptr);
    // Touch is off on both the mask and the base after initUI(), and setMaskEnable() has to switch
    // the two together.
    EXPECT_FALSE(mask->isTouchEnabled());
    EXPECT_FALSE(base->isTouchEnabled());
    EXPECT_FALSE(popup->getCsb()->isVisible());
    EXPECT_FALSE(popup->getCsb()->getChildByPath<engine::Widget>("//btn_close")->isSwallowTouches());
    popup->setMaskEnable(true);
    EXPECT_TRUE(mask->isTouchEnabled());
    EXPECT_TRUE(base->isTouchEnabled());
    // Back to the state initUI() left, in which the popup is then shown and tapped.
    popup->setMaskEnable(false);

    popup->show([this] { ++ends; });
    EXPECT_TRUE(popup->getCsb()->isVisible());
    frames(1);
    // The end callback must wait for the animation: it has not run after one frame and has run
    // once after 0.6 s more.
    EXPECT_EQ(ends, 0);
    runFor(0.6);
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(tap("page//btn_close"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(effectsPlayed("se_01_tap"), 1);

    // Adds 10 where the show callback adds 1, so 11 means that each ran once; a second run of the
    // first would give 12.
    popup->hide([this] { ends += 10; });
    runFor(0.6);
    EXPECT_EQ(ends, 11);
}

TEST_F(FrameworkPiecesTest, PagePopupWithoutMaskAndWithItsOwnCloseName) {
    PagePopupBase* popup = addPagePopup("page_popup_no_mask.csb", "btn_back");
    ASSERT_NE(popup, nullptr);
    // The layout has no mask, yet set-up succeeds and the base still has its touch switched off.
    EXPECT_FALSE(dynamic_cast<engine::Layout*>(popup->getPopupBase())->isTouchEnabled());
    // An end callback is optional: the animation runs through with null as well.
    popup->show(nullptr);
    runFor(0.6);
    ASSERT_TRUE(tap("page//btn_back"));
    EXPECT_EQ(closes, 1);

    // This popup is left without a layout, so show() and hide() have to cope with having nothing
    // to animate.
    PagePopupBase* missing = PagePopupBase::create();
    EXPECT_FALSE(missing->initUI("no_such_layout.csb", ""));
    missing->show(nullptr); // nothing to show: nothing happens
    missing->hide(nullptr);
}

// A subclass of the bare base; the layout it loads is held past the frame without being on the stage.
class SamplePopup : public Popup {
public:
    // After autorelease() the caller must not delete the popup; the test adds it to the scene
    // before a frame runs.
    static SamplePopup* create() {
        auto* popup = new SamplePopup();
        popup->autorelease();
        return popup;
    }
    // True only after init() has loaded a layout, so init() has to come first.
    bool initUI() override { return csb != nullptr; }
    void addBtnEvent() override {}
};

TEST_F(FrameworkPiecesTest, BarePopupHoldsItsLayoutOffTheStage) {
    SamplePopup* popup = SamplePopup::create();
    scene->addChild(popup);
    ASSERT_TRUE(popup->init("page_popup.csb"));
    EXPECT_TRUE(popup->initUI());
    EXPECT_EQ(popup->getCsb()->getParent(), nullptr);
    // The layout has no parent to keep it alive, so reading its child after two frames shows that
    // the popup itself holds on to it.
    frames(2);
    EXPECT_NE(popup->getCsb()->getChildByName("popup_base"), nullptr);
    EXPECT_FALSE(popup->init("no_such_layout.csb"));
}

TEST_F(FrameworkPiecesTest, SampleSceneGreetsAndItsCloseItemEndsTheEngine) {
    engine::Scene* sample = HelloWorld::createScene();
    ASSERT_NE(sample, nullptr);
    runScene(sample);
    frames(1);
    auto* label = find<engine::Label>("//label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello World");
    // Centred on a design area of 640 x 1136: 640 / 2 = 320 here and 1136 / 2 = 568 for the
    // picture below.
    EXPECT_FLOAT_EQ(label->getPositionX(), 320);
    EXPECT_FLOAT_EQ(label->getPositionY(), 1136 - label->getContentSize().height);
    engine::Node* picture = find("//sprite");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 568));
    engine::Node* close = find("//closeItem");
    ASSERT_NE(close, nullptr);
    // Half the size added to or taken from the position gives the item's right and bottom edges,
    // which must lie at 640 and 0, the lower right corner.
    EXPECT_FLOAT_EQ(close->getPositionX() + close->getContentSize().width / 2, 640);
    EXPECT_FLOAT_EQ(close->getPositionY() - close->getContentSize().height / 2, 0);

    // Checked beforehand, so that the end seen below is known to come from the tap.
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    ASSERT_TRUE(tap("//closeItem"));
    frames(1); // the engine ends at its next step
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

} // namespace
