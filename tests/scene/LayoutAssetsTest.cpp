// Every layout file that the framework and the shared widgets load, checked against the node names, types
// and animations that the code looks up.
#include "engine/FileUtils.h"
#include "engine/LayoutFileCache.h"
#include "engine/NodeDescription.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = engine::NodeDescription::Type;

struct Lookup {
    const char* name; // first descendant of that name, as "//name" finds it
    Type type;
};

struct LayoutCase {
    const char* file;
    std::vector<Lookup> nodes;
    std::vector<const char*> animations;
};

const engine::NodeDescription* findDescendant(const engine::NodeDescription& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (child.name == name) {
            return &child;
        }
        if (const auto* found = findDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<Lookup> textLines(int count) {
    std::vector<Lookup> lines;
    static const char* names[] = {"text_01", "text_02", "text_03", "text_04", "text_05", "text_06"};
    for (int i = 0; i < count; ++i) {
        lines.push_back({names[i], Type::Text});
    }
    return lines;
}

std::vector<Lookup> join(std::vector<Lookup> a, const std::vector<Lookup>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both options with the text or picture they show and the marks they play, under "popup".
std::vector<Lookup> answerPanel(bool pictures, const std::vector<Lookup>& extra) {
    const Type content = pictures ? Type::Layout : Type::Text;
    return join({{"mask", Type::Layout},
                 {"popup", Type::Node},
                 {"btn_01", Type::Button},
                 {"btn_02", Type::Button},
                 {pictures ? "pic" : "text", content},
                 {"succes", Type::FileNode},
                 {"miss", Type::FileNode}},
                extra);
}

std::vector<Lookup> portraitBody() {
    return {
        {"base", Type::Node}, {"head_01", Type::Node}, {"face_red", Type::Sprite}, {"eye", Type::FileNode}};
}

std::vector<const char*> portraitFaces(int count) {
    static const char* names[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
    return std::vector<const char*>(names, names + count);
}

TEST(LayoutAssetsTest, EveryLookedUpNodeAndAnimationExists) {
    engine::FileUtils::getInstance()->addSearchPath("csb/lirra/UI/res/");
    const std::vector<LayoutCase> cases = {
        {"popup_ad_interstitial.csb",
         {{"popup", Type::Layout},
          {"group", Type::Node},
          {"ad_area", Type::Layout},
          {"btn_01", Type::Button}},
         {"in", "wait", "out"}},
        {"csb/lirra/UI/res/header_girl.csb",
         {{"bar", Type::LoadingBar}, {"particle_succes", Type::Particle}, {"hart_01", Type::Sprite}},
         {}},
        {"csb/lirra/UI/res/icon_arrow.csb", {}, {"arrow_loop", "arrow_swipe", "arrow_tap"}},
        {"csb/lirra/UI/res/noti.csb", {{"icon_noti", Type::Node}, {"text", Type::Text}}, {}},
        {"csb/lirra/UI/res/noti_02.csb", {{"text", Type::Text}}, {}},
        {"csb/lirra/UI/res/icon_story.csb",
         {{"icon_story", Type::Sprite}, {"Text", Type::Text}},
         {"not_clear", "clear_02", "clear_01"}},
        {"csb/lirra/UI/res/ptget.csb", {{"number", Type::BitmapText}}, {"ptget"}},
        {"csb/lirra/UI/res/talk_icon_tap.csb", {{"icon_tap", Type::Sprite}}, {"loop"}},
        {"csb/lirra/UI/res/popup_tutorial.csb",
         join(textLines(6), {{"window", Type::Sprite}, {"icon_tap", Type::Node}, {"mask", Type::Layout}}),
         {"popup_in", "in", "out"}},
        {"csb/lirra/UI/res/popup_tutorial_02.csb",
         join(textLines(4), {{"window", Type::Sprite},
                             {"icon_tap", Type::Node},
                             {"mask", Type::Layout},
                             {"mask_0", Type::Layout},
                             {"hand", Type::Sprite}}),
         {"in", "loop", "out"}},
        {"csb/houseWall/wall_scene.csb",
         {{"mask", Type::Layout},
          {"failed", Type::Layout},
          {"btn_reload", Type::Button},
          {"icon_loadhing", Type::Sprite}},
         {}},
        {"csb/houseWall/btn_close.csb", {{"Button_1", Type::Button}}, {}},
        {"csb/houseWall/icon_loading.csb", {}, {}},
        // the talk engine's parts
        {"csb/lirra/UI/res/talk_window.csb",
         join(textLines(4), {{"window", Type::Sprite},
                             {"icon_tap", Type::Node},
                             {"btn_skip", Type::Button},
                             {"btn_back", Type::Button},
                             {"tapstart", Type::FileNode}}),
         {"in", "out", "quiz_in"}},
        {"csb/lirra/UI/res/talk_tapstart.csb", {}, {"loop"}},
        {"csb/lirra/UI/res/popup_quiz.csb", answerPanel(false, {{"timeup", Type::FileNode}}), {"in", "out"}},
        {"csb/lirra/UI/res/popup_quiz_pic.csb",
         answerPanel(true, {{"timeup", Type::FileNode}}),
         {"in", "out"}},
        {"csb/lirra/UI/res/popup_story.csb", answerPanel(false, {{"btn_back", Type::Button}}), {"in", "out"}},
        {"csb/lirra/UI/res/quiz_timeup.csb", {}, {"in"}},
        {"csb/lirra/UI/res/quiz_succes.csb", {}, {"in"}},
        {"csb/lirra/UI/res/quiz_miss.csb", {}, {"in"}},
        {"csb/lirra/UI/res/curtain_next.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/curtain_story.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/curtain_hart.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/curtain_chat.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/curtain_black.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/still.csb",
         {{"bg_still", Type::Sprite}, {"bg_still_02", Type::Sprite}},
         {"long", "short"}},
        {"csb/lirra/UI/res/end.csb",
         {{"loveend_1", Type::Sprite}, {"loveend_2", Type::Sprite}, {"Particle_0", Type::Particle}},
         {"in", "out"}},
        {"csb/lirra/chara_real/res/real_01.csb", portraitBody(), portraitFaces(11)},
        {"csb/lirra/chara_real/res/real_01_2.csb", portraitBody(), portraitFaces(8)},
        {"csb/lirra/chara_real/res/real_01_eye.csb", {}, portraitFaces(11)},
        // chat room messages
        {"csb/lirra/UI/res/chat_messe_contents_01.csb",
         {{"icon_chat_menber", Type::Sprite},
          {"baloon", Type::Layout},
          {"text", Type::Text},
          {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_contents_02.csb",
         {{"baloon", Type::Layout}, {"text", Type::Text}, {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_contents_03.csb",
         {{"icon_chat_menber", Type::Sprite},
          {"name", Type::Text},
          {"baloon", Type::Layout},
          {"text", Type::Text},
          {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_contents_01_stamp.csb",
         {{"icon_chat_menber", Type::Sprite}, {"stamp_sample", Type::Sprite}, {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_contents_02_stamp.csb",
         {{"stamp_sample", Type::Sprite}, {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_contents_03_stamp.csb",
         {{"icon_chat_menber", Type::Sprite},
          {"name", Type::Text},
          {"stamp_sample", Type::Sprite},
          {"time", Type::Text}},
         {}},
        {"csb/lirra/UI/res/chat_messe_present.csb",
         {{"text", Type::Text}, {"btn_present", Type::Button}, {"text_0", Type::Text}},
         {}},
        // chat list rows
        {"csb/lirra/UI/res/chat_talk_contents.csb",
         {{"icon_chat_menber", Type::Sprite},
          {"name", Type::Text},
          {"message", Type::Text},
          {"time", Type::Text},
          {"noti", Type::Node}},
         {}},
        {"csb/lirra/UI/res/chat_friends_contents.csb",
         {{"icon_chat_menber", Type::Sprite},
          {"name", Type::Text},
          {"message", Type::Text},
          {"noti", Type::Node}},
         {}},
        {"csb/lirra/UI/res/chat_other_contents.csb",
         {{"message", Type::Text}, {"time", Type::Text}, {"noti", Type::Node}},
         {}},
        {"csb/lirra/UI/res/chat_timeline_contents.csb",
         {{"winsow", Type::Layout},
          {"pic", Type::Layout},
          {"name", Type::Text},
          {"time", Type::Text},
          {"message", Type::Text},
          {"icon_chat_menber", Type::Sprite}},
         {}},
        {"csb/lirra/UI/res/chat_header.csb",
         {{"group_01", Type::Node},
          {"group_02", Type::Node},
          {"btn_wall", Type::Button},
          {"btn_close", Type::Button},
          {"btn_back", Type::Button},
          {"hart_bar", Type::LoadingBar},
          {"chat_Intimacy_base", Type::Sprite},
          {"hart_flash", Type::Sprite},
          {"page_title", Type::Text},
          {"name", Type::Text}},
         {"talk_messe", "messe_talk", "up", "up_big", "down"}},
        {"csb/lirra/UI/res/chat_messe_footer.csb",
         {{"bg", Type::Layout},
          {"touch_area", Type::Layout},
          {"panel", Type::Layout},
          {"icon_messe_btn", Type::Sprite},
          {"icon_arrow", Type::FileNode},
          {"btn_share", Type::Button},
          {"btn_01", Type::Button},
          {"btn_02", Type::Button},
          {"btn_03", Type::Button},
          {"text_01", Type::Text},
          {"text_02", Type::Text},
          {"text_03", Type::Text}},
         {"in", "out"}},
        {"csb/lirra/UI/res/chat_arrow.csb", {}, {"in", "out"}},
        {"csb/lirra/UI/res/chat_messe_footer_newmesse.csb",
         {{"mask", Type::Layout}, {"Panel", Type::Layout}, {"text", Type::Text}},
         {"in", "out"}},
        {"csb/lirra/UI/res/chat_presentget.csb", {{"Particle_1", Type::Particle}}, {"present_get"}},
        {"csb/lirra/UI/res/popup_chat_friends.csb",
         join(textLines(3), {{"mask", Type::Layout},
                             {"window", Type::Layout},
                             {"name", Type::Text},
                             {"name_02", Type::Text},
                             {"message", Type::Text},
                             {"icon_chat_menber", Type::Sprite},
                             {"chat_friends_pic", Type::Sprite},
                             {"hart_bar", Type::LoadingBar},
                             {"btn_like", Type::Button},
                             {"btn_talk", Type::Button},
                             {"btn_close", Type::Button}}),
         {"in", "out"}},
        {"csb/lirra/UI/res/popup_chat_other.csb",
         {{"mask", Type::Layout},
          {"window", Type::Layout},
          {"title", Type::Text},
          {"line", Type::Layout},
          {"message", Type::Text},
          {"btn_close", Type::Button}},
         {"in", "out"}},
        {"csb/lirra/UI/res/popup_lovechance.csb",
         {{"btn_01", Type::Button}, {"btn_02", Type::Button}},
         {"in", "out"}},
    };
    for (const LayoutCase& c : cases) {
        auto layout = engine::LayoutFileCache::getInstance()->load(c.file);
        ASSERT_TRUE(layout) << c.file;
        for (const Lookup& lookup : c.nodes) {
            const auto* node = findDescendant(layout->root(), lookup.name);
            ASSERT_TRUE(node) << c.file << " " << lookup.name;
            EXPECT_EQ(node->type, lookup.type) << c.file << " " << lookup.name;
        }
        for (const char* animation : c.animations) {
            EXPECT_TRUE(layout->timeline().hasAnimation(animation)) << c.file << " " << animation;
        }
    }
}

// The tap icon's picture sits inside the tap icon node of the same name.
TEST(LayoutAssetsTest, TapIconPictureIsInsideTheTapIconNode) {
    for (const char* file :
         {"csb/lirra/UI/res/popup_tutorial.csb", "csb/lirra/UI/res/popup_tutorial_02.csb"}) {
        auto layout = engine::LayoutFileCache::getInstance()->load(file);
        ASSERT_TRUE(layout) << file;
        const auto* icon = findDescendant(layout->root(), "icon_tap");
        ASSERT_TRUE(icon);
        const auto* picture = findDescendant(*icon, "icon_tap");
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->type, Type::Sprite);
    }
}

TEST(LayoutAssetsTest, WindowSpriteSheetHasEveryWindowAndTapFrame) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("csb/lirra/UI/res/images/01_sprite.plist"));
    for (const char* frame :
         {"images/window_01.png", "images/window_02.png", "images/window_03.png", "images/window_04.png",
          "images/icon_tap_01.png", "images/icon_tap_02.png", "images/icon_tap_03.png"}) {
        EXPECT_TRUE(cache->getSpriteFrameByName(frame)) << frame;
    }
}

} // namespace
