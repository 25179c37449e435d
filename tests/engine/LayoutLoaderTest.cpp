/*
 * Builds live node trees from layout files and checks node types, applied fields, nested files and
 * failures. Each test first calls useFixtures, so that every_type.csb and the files it names can
 * be found by relative name. Nodes are then looked up from the root returned by createNode, by
 * child name or by a path of names such as panel/icon. Each test also holds a LogCapture, which
 * the failure test inspects to see why something was refused. The last test checks the same tree
 * as a text dump.
 */
#include "engine/LayoutLoader.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/PageView.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TreeDump.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <typeinfo>

using engine::LayoutLoader;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// FileUtils is a shared instance, so the added path outlives the test that adds it. Each test
// still calls this, so it can also run on its own.
void useFixtures() {
    engine::FileUtils::getInstance()->addSearchPath(std::string(LIRRA_TEST_SOURCE_DIR) +
                                                    "/tests/fixtures/layouts");
}

// False both when the path finds nothing, since a dynamic_cast of null is null, and when the node
// has another type. A class derived from T passes too. All instantiations share one signature,
// which lets the case table hold them as plain function pointers.
template <class T> bool isA(Node* root, const char* path) {
    return dynamic_cast<T*>(root->getChildByPath(path)) != nullptr;
}

} // namespace

TEST(LayoutLoader, BuildsEveryNodeTypeOfTheSchema) {
    useFixtures();
    LogCapture log;
    Node* root = LayoutLoader::createNode("every_type.csb");
    ASSERT_NE(root, nullptr) << log.text();
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));

    struct Case {
        const char* path;
        bool (*check)(Node*, const char*);
    };
    // For FileNode_1, isA<Node> shows only that a node exists at that name; the star below it
    // shows that the nested file was really loaded in its place.
    const Case cases[] = {
        {"panel", isA<engine::Layout>},
        {"panel/icon", isA<engine::Sprite>},
        {"panel/framed", isA<engine::Sprite>},
        {"panel/text", isA<engine::Text>},
        {"panel/digits", isA<engine::Label>},
        {"btn_01", isA<engine::Button>},
        {"image", isA<engine::ImageView>},
        {"hart_bar", isA<engine::LoadingBar>},
        {"particle_succes", isA<engine::ParticleSystem>},
        {"list", isA<engine::ListView>},
        {"scroll", isA<engine::ScrollView>},
        {"pages", isA<engine::PageView>},
        {"FileNode_1", isA<Node>},
        {"FileNode_1/star", isA<engine::Sprite>},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(root, c.path)) << c.path;
    }
}

TEST(LayoutLoader, AppliesTheFieldsOfEachType) {
    useFixtures();
    LogCapture log;
    Node* root = LayoutLoader::createNode("every_type.csb");
    ASSERT_NE(root, nullptr);

    auto* panel = root->getChildByPath<engine::Layout>("panel");
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_EQ(panel->getContentSize(), Size(640, 400));
    EXPECT_EQ(panel->getPosition(), Vec2(0, 100));
    EXPECT_EQ(panel->getBackGroundColorType(), engine::Layout::BackGroundColorType::GRADIENT);
    EXPECT_EQ(panel->getBackGroundStartColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(panel->getBackGroundEndColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 200);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());

    Node* icon = root->getChildByPath("panel/icon");
    EXPECT_FLOAT_EQ(icon->getScaleY(), 2);
    EXPECT_FLOAT_EQ(icon->getRotation(), 90);
    EXPECT_EQ(icon->getLocalZOrder(), 3);
    EXPECT_EQ(icon->getOpacity(), 128);
    EXPECT_EQ(icon->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto* text = root->getChildByPath<engine::Text>("panel/text");
    EXPECT_EQ(text->getString(), "こんにちは");
    EXPECT_EQ(text->getFontName(), "HiraKakuProN-W3");
    // Five letters of 24 take 120, less than the area's width of 200, so the text stays on one
    // line. The width reported is the area's, not the text's.
    EXPECT_EQ(text->getContentSize(),
              Size(200, engine::TextMetrics::lineHeight(24))); // five 24-point letters fit
    EXPECT_EQ(text->getTextHorizontalAlignment(), engine::Label::HAlign::Center);
    EXPECT_EQ(text->getTextColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(text->getVirtualRenderer()->getOutlineSize(), 2);

    auto* digits = root->getChildByPath<engine::Label>("panel/digits");
    EXPECT_EQ(digits->getFontKind(), engine::Label::FontKind::Bitmap);
    // Index 2 is the third letter, so this shows that the bitmap text has at least three and that
    // the third isn't blank.
    EXPECT_NE(digits->getLetter(2), nullptr);

    auto* button = root->getChildByPath<engine::Button>("btn_01");
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 28);
    EXPECT_FALSE(button->isScale9Enabled());
    EXPECT_EQ(button->getPressedFile(), "images/btn_on.png");

    EXPECT_EQ(root->getChildByPath("image")->getAnchorPoint(), Vec2(0, 1));
    auto* bar = root->getChildByPath<engine::LoadingBar>("hart_bar");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), engine::LoadingBar::Direction::RIGHT);

    auto* list = root->getChildByPath<engine::ListView>("list");
    EXPECT_EQ(list->getDirection(), engine::ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 12);
    EXPECT_FALSE(list->isScrollBarEnabled());

    auto* scroll = root->getChildByPath<engine::ScrollView>("scroll");
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 900));
    // The inner container is 900 high, so at y = -600 its top edge lies at -600 + 900 = 300 in the
    // scroll view's coordinates.
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -600)); // showing the top

    // The nested file's root takes the file node's name and place.
    Node* nested = root->getChildByName("FileNode_1");
    // Position comes from the file node and the child from the nested file. The two roots are
    // merged into one node, which is why the path is FileNode_1/star with no extra level between.
    EXPECT_EQ(nested->getPosition(), Vec2(10, 20));
    EXPECT_EQ(nested->getChildrenCount(), 1u);
}

TEST(LayoutLoader, MissingOrForeignFilesLogAndGiveNull) {
    useFixtures();
    TempDir dir;
    {
        // The length is given because the text begins with a NUL: built from the bare literal, the
        // string would be empty. Three control bytes and the nine characters of " not json" make
        // 12.
        std::ofstream(dir.path() + "editor.csb") << std::string("\x00\x01\x02 not json", 12);
        std::ofstream(dir.path() + "nested_missing.csb")
            << R"({"format": "lirra-layout", "version": 1, "root": {"name": "r", "children": [)"
               R"({"type": "FileNode", "name": "FileNode_1", "file": "nowhere.csb"}]}})";
        // The path inside is the file's own full path, so loading it leads back to itself without
        // help from the search path.
        std::ofstream(dir.path() + "self.csb")
            << R"({"format": "lirra-layout", "version": 1, "root": {"name": "r", "children": [)"
               R"({"type": "FileNode", "name": "again", "file": ")" +
                   dir.path() + R"(self.csb"}]}})";
    }
    LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("nowhere.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createNode(dir.path() + "editor.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createTimeline("nowhere.csb"), nullptr);
    // Three calls failed, so at least three lines are expected: a null result shouldn't come
    // without a message.
    EXPECT_GE(log.lines().size(), 3u);

    // A missing nested file leaves an empty node of that name; a file that includes itself stops.
    Node* partial = LayoutLoader::createNode(dir.path() + "nested_missing.csb");
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(partial->getChildByName("FileNode_1"), nullptr);
    EXPECT_EQ(partial->getChildByName("FileNode_1")->getChildrenCount(), 0u);
    // Clears the earlier messages, so the "nest too deep" line can only come from loading
    // self.csb.
    log.clear();
    // Reaching the nesting limit stops the recursion but doesn't discard the tree built so far, so
    // the outer node is still returned.
    EXPECT_NE(LayoutLoader::createNode(dir.path() + "self.csb"), nullptr);
    EXPECT_TRUE(log.contains("nest too deep"));
}

TEST(LayoutLoader, TreeDumpShowsNamesTypesVisibilityTextsAndPositions) {
    useFixtures();
    LogCapture log;
    Node* root = LayoutLoader::createNode("every_type.csb");
    const std::string dump = engine::TreeDump::dump(root);
    // Each line gives type, quoted name, visibility and position, followed by the text or button
    // title where there is one. Indentation grows by two spaces a level: root has none, panel two,
    // and the text inside panel four. Only parts of the dump are searched for, so other nodes can
    // be added to the fixture without breaking this.
    EXPECT_NE(dump.find("Node \"root\" visible (0, 0)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Layout \"panel\" visible (0, 100)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Text \"text\" visible (0, 0) \"こんにちは\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Button \"btn_01\" hidden (320, 80) \"OK\""), std::string::npos) << dump;
    // Four spaces put star two levels below the root, as a direct child of the file node that took
    // in its layout.
    EXPECT_NE(dump.find("    Sprite \"star\" visible"), std::string::npos) << dump;
}
