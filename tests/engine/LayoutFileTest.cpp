/*
 * Checks that a JSON layout description becomes a tree of NodeDescription values plus a timeline,
 * and that other input is refused with a log line. The full example comes from a fixture in the
 * source tree, while most refusal cases are short strings, some built with wrap. parse takes the
 * content itself and a name for its messages, whereas LayoutFileCache takes a path and reads the
 * file. The cache is reached through getInstance, so tests in one process share it.
 */
#include "engine/LayoutFile.h"
#include "engine/LayoutFileCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using engine::LayoutFile;
using engine::NodeDescription;

namespace {

// A missing fixture gives an empty string, which parse refuses, so the mistake surfaces at the
// caller's null check and not here.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(LIRRA_TEST_SOURCE_DIR) + "/tests/fixtures/layouts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The extra text is pasted straight after the root's value, so it must begin with its own comma,
// as the timeline cases do.
std::string wrap(const std::string& root, const std::string& extra = "") {
    return R"({"format": "lirra-layout", "version": 1, "root": )" + root + extra + "}";
}

} // namespace

TEST(LayoutFile, ParsesEveryNodeTypeWithItsFields) {
    auto file = LayoutFile::parse(fixture("every_type.csb"), "every_type.csb");
    ASSERT_NE(file, nullptr);
    const NodeDescription& root = file->root();
    EXPECT_EQ(root.name, "root");
    // Asserted rather than expected, because the lines below index children up to 8 and would read
    // past the end of a shorter list.
    ASSERT_EQ(root.children.size(), 9u);
    const NodeDescription::Type types[] = {
        NodeDescription::Type::Layout,     NodeDescription::Type::Button,   NodeDescription::Type::ImageView,
        NodeDescription::Type::LoadingBar, NodeDescription::Type::Particle, NodeDescription::Type::ListView,
        NodeDescription::Type::ScrollView, NodeDescription::Type::PageView, NodeDescription::Type::FileNode,
    };
    // The table follows the order of the children in the fixture, so adding or moving a node there
    // means changing it and the fixed indexes below.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(root.children[i].type, types[i]) << root.children[i].name;
    }
    const NodeDescription& panel = root.children[0];
    EXPECT_EQ(panel.tag, 7);
    EXPECT_EQ(panel.backgroundType, "gradient");
    EXPECT_EQ(panel.gradientEnd[2], 255);
    EXPECT_EQ(panel.backgroundOpacity, 200);
    EXPECT_TRUE(panel.clipping);
    EXPECT_TRUE(panel.touchEnabled);
    EXPECT_EQ(panel.anchor[0], 0); // containers sit on their bottom left

    const NodeDescription& icon = panel.children[0];
    EXPECT_EQ(icon.type, NodeDescription::Type::Sprite);
    EXPECT_EQ(icon.picture, "images/red.png");
    EXPECT_FLOAT_EQ(icon.scale[1], 2); // one number scales both axes
    EXPECT_FLOAT_EQ(icon.rotation, 90);
    EXPECT_EQ(icon.zOrder, 3);
    EXPECT_EQ(icon.opacity, 128);
    EXPECT_EQ(icon.color[2], 30);
    EXPECT_FLOAT_EQ(icon.anchor[0], 0.5f); // pictures sit on their centre
    EXPECT_EQ(panel.children[1].frame, "frame_a.png");

    const NodeDescription& text = panel.children[2];
    EXPECT_EQ(text.type, NodeDescription::Type::Text);
    EXPECT_EQ(text.text, "こんにちは");
    EXPECT_EQ(text.font, "HiraKakuProN-W3");
    EXPECT_FLOAT_EQ(text.area[0], 200);
    EXPECT_EQ(text.hAlign, "center");
    EXPECT_EQ(text.outlineSize, 2);
    EXPECT_EQ(panel.children[3].type, NodeDescription::Type::BitmapText);

    EXPECT_EQ(root.children[1].title, "OK");
    EXPECT_EQ(root.children[1].pressed, "images/btn_on.png");
    EXPECT_FALSE(root.children[1].visible);
    EXPECT_FLOAT_EQ(root.children[2].anchor[1], 1);
    EXPECT_FLOAT_EQ(root.children[3].percent, 40);
    EXPECT_EQ(root.children[3].barDirection, "right");
    EXPECT_EQ(root.children[5].direction, "horizontal");
    EXPECT_FLOAT_EQ(root.children[5].itemMargin, 12);
    EXPECT_FALSE(root.children[5].scrollBar);
    EXPECT_FLOAT_EQ(root.children[6].innerSize[1], 900);
    EXPECT_EQ(root.children[8].file, "child.csb");

    const auto& timeline = file->timeline();
    EXPECT_EQ(timeline.duration(), 60);
    ASSERT_NE(timeline.animation("out"), nullptr);
    EXPECT_EQ(timeline.animation("out")->end, 60);
    // Tracks share one numeric value array whatever their property: a single scale number fills
    // both axes, and a visibility of false is held as 0.
    ASSERT_EQ(timeline.tracks().size(), 4u);
    EXPECT_EQ(timeline.tracks()[1].frames[0].value[1], 1); // scale given as one number
    EXPECT_EQ(timeline.tracks()[2].frames[1].value[0], 0); // visibility false
    ASSERT_EQ(timeline.events().size(), 1u);
    EXPECT_EQ(timeline.events()[0].name, "se_pop");
}

TEST(LayoutFile, RefusesWhatIsNotTheFormatWithALogLine) {
    // The first bytes of a real editor file: a binary header with NULs.
    const std::string editorFile("\x14\x00\x00\x00\x00\x00\x0e\x00\x14\x00\x04\x00", 12);
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // The cases run from bytes that aren't JSON, through JSON that isn't a layout, to layouts with
    // one bad part. An opening brace is what separates "broken JSON" from "not a layout
    // description" here. The bad field's message locates the node by joining names from the root,
    // so child b of root a is /a/b. The bad animation starts at 9 and ends at 1, which breaks
    // start <= end.
    const Case cases[] = {
        {"editor file", editorFile, "not a layout description"},
        {"empty", "", "not a layout description"},
        {"plain text", "hello", "not a layout description"},
        {"broken JSON", R"({"format": "lirra-layout", )", "broken JSON"},
        {"other JSON", R"({"nodes": []})", "\"format\""},
        {"wrong version", R"({"format": "lirra-layout", "version": 9, "root": {}})", "version"},
        {"no root", R"({"format": "lirra-layout", "version": 1})", "no \"root\""},
        {"unknown type", wrap(R"({"type": "Slider", "name": "s"})"), "unknown node type \"Slider\""},
        {"bad field", wrap(R"({"name": "a", "children": [{"name": "b", "position": "0,0"}]})"),
         "/a/b: \"position\" must be [x, y]"},
        {"file node without file", wrap(R"({"type": "FileNode", "name": "FileNode_1"})"), "needs \"file\""},
        {"bad track",
         wrap("{}", R"(, "timeline": {"tracks": [{"node": "a", "property": "skew", "frames": []}]})"),
         "unknown property \"skew\""},
        {"bad animation",
         wrap("{}", R"(, "timeline": {"animations": [{"name": "in", "start": 9, "end": 1}]})"),
         "start <= end"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps one case's message from satisfying the next one's
        // check.
        LogCapture log;
        EXPECT_EQ(LayoutFile::parse(c.bytes, "x.csb"), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.text();
        // The name passed to parse has to appear in the log too, so that a refusal can be traced
        // to its file.
        EXPECT_TRUE(log.contains("x.csb")) << c.what;
    }
}

TEST(LayoutFileCache, LoadsOnceAndLogsMissingOrRefusedFilesWithoutKeepingThem) {
    TempDir dir;
    const std::string good = std::string(LIRRA_TEST_SOURCE_DIR) + "/tests/fixtures/layouts/child.csb";
    auto cache = engine::LayoutFileCache::getInstance();
    auto first = cache->load(good);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->root().children[0].name, "star");
    // Compares the returned pointers, not the contents, so a second parse of the same file would
    // fail here.
    EXPECT_EQ(cache->load(good), first);

    LogCapture log;
    EXPECT_EQ(cache->load(dir.path() + "none.csb"), nullptr);
    EXPECT_TRUE(log.contains("no layout file"));
    const std::string broken = dir.path() + "broken.csb";
    std::ofstream(broken) << "{";
    EXPECT_EQ(cache->load(broken), nullptr);
    // Rewrites the same path that was just refused. Had the cache remembered the failure, the next
    // load would still give null; instead it reads the file again and finds the root named
    // "fixed".
    std::ofstream(broken) << wrap(R"({"name": "fixed"})");
    ASSERT_NE(cache->load(broken), nullptr);
    EXPECT_EQ(cache->load(broken)->root().name, "fixed");
}
