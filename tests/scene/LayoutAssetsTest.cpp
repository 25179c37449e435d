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

// One node that the code asks for and the type it must have. The name is a bare pointer, so it has
// to come from a string literal or other storage that outlives the list, not from a local
// std::string.
struct Lookup {
    const char* name; // first descendant of that name, as "//name" finds it
    // Compared for equality. The name is no guide to it: the node called "ListView" is a Layout in
    // chat_scene.csb but a ListView in setting_scene.csb.
    Type type;
};

// One row of the table below. Both lists may be empty, as for op_scene.csb; the row then checks
// only that the file loads.
struct LayoutCase {
    const char* file;
    // Each entry is searched from the root on its own, so the list doesn't say which node sits
    // inside which, and nodes that aren't listed are ignored.
    std::vector<Lookup> nodes;
    // A file may have more animations than these without failing.
    std::vector<const char*> animations;
};

// Searches depth first, in the order of the children: a child is tested, then everything below it,
// and only then its next sibling. A match deep in the first branch therefore wins over one
// directly under the root in the second. The start node itself isn't tested, which the tap icon
// test relies on. The result points into the tree, so the layout must stay alive while it is used;
// without a match it is null.
const engine::NodeDescription* findDescendant(const engine::NodeDescription& node, const std::string& name) {
    for (const auto& child : node.children) {
        // The match is exact, blanks included: " maidenclub" in the diary layouts is found only
        // with its leading blank.
        if (child.name == name) {
            return &child;
        }
        // Null here means only that this branch has no such node, so the loop goes on with the
        // next sibling.
        if (const auto* found = findDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Gives numbered lines from text_01 on, all of type Text: a count of 4 gives text_01 to text_04
// and a count of 0 an empty list. The count must not exceed 6, the size of the table of names.
std::vector<Lookup> textLines(int count) {
    std::vector<Lookup> lines;
    // Lookup keeps pointers to these literals, which last for the whole run, so the list may
    // outlive the call. A layout with a seventh line needs another name here first.
    static const char* names[] = {"text_01", "text_02", "text_03", "text_04", "text_05", "text_06"};
    for (int i = 0; i < count; ++i) {
        lines.push_back({names[i], Type::Text});
    }
    return lines;
}

// The first list is taken by value and extended as a copy, so a caller's own list stays as it was.
// Entries aren't compared: a name that stands in both lists is simply looked up twice.
std::vector<Lookup> join(std::vector<Lookup> a, const std::vector<Lookup>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both options with the text or picture they show and the marks they play, under "popup".
std::vector<Lookup> answerPanel(bool pictures, const std::vector<Lookup>& extra) {
    // A picture panel is asked for "pic" of type Layout, a text panel for "text" of type Text. The
    // same flag picks the name in the list below, so the two choices have to change together.
    const Type content = pictures ? Type::Layout : Type::Text;
    // Beyond that the caller's extras tell the panels apart: both quiz popups add "timeup", and
    // the story popup adds "btn_back".
    return join({{"mask", Type::Layout},
                 {"popup", Type::Node},
                 {"btn_01", Type::Button},
                 {"btn_02", Type::Button},
                 {pictures ? "pic" : "text", content},
                 {"succes", Type::FileNode},
                 {"miss", Type::FileNode}},
                extra);
}

// Shared by real_01.csb and real_01_2.csb, so a change here applies to both; they differ in the
// number of faces asked for. "eye" is checked only for being a FileNode, while the animations of
// real_01_eye.csb have a row of their own.
std::vector<Lookup> portraitBody() {
    return {
        {"base", Type::Node}, {"head_01", Type::Node}, {"face_red", Type::Sprite}, {"eye", Type::FileNode}};
}

// Gives animation names, not nodes: 11 stands for "01" to "11" and 8 for "01" to "08".
std::vector<const char*> portraitFaces(int count) {
    static const char* names[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
    // The vector is filled from a pair of pointers into the array, so the count must lie between 0
    // and 11; a larger one would read past the end.
    return std::vector<const char*>(names, names + count);
}

// The share popup's tree, which its timeline file repeats.
std::vector<Lookup> shareNodes() {
    // One list serves both popup_share.csb and popup_share_2.csb, so a node added here is required
    // in both. Only the row of the first also asks for "in" and "out".
    return {{"mask", Type::Layout},        {"popup", Type::Node},    {"group", Type::Node},
            {"bg_captuer", Type::Sprite},  {"share", Type::Sprite},  {"window", Type::Sprite},
            {"text_01", Type::Text},       {"time", Type::Text},     {"btn_line", Type::Button},
            {"btn_twitter", Type::Button}, {"btn_02", Type::Button}, {"btn_01", Type::Button}};
}

// The profile popup's card, its portrait buttons unless it is the share card, and the named extras
// (buttons, or the texts and badge inside them).
std::vector<Lookup> charaNodes(const std::vector<const char*>& extras, bool buttons = true) {
    // These nodes are asked of all three character popups. "popup" is a Layout here, while the
    // share and confirm popups have a Node of that name, so this list can't be merged with theirs
    // as it stands.
    std::vector<Lookup> nodes = {
        {"popup", Type::Layout},        {"group", Type::Node},         {"memo_text", Type::Text},
        {"story", Type::Node},          {"icon_story_01", Type::Node}, {"icon_story_02", Type::Node},
        {"icon_story_03", Type::Node},  {"charamask", Type::Layout},   {"chara_position", Type::Node},
        {"chara_sample", Type::Sprite}, {"chara_big", Type::Sprite},   {"name_base", Type::Sprite},
        {"Panel_14", Type::Layout},     {"name", Type::Sprite},        {"word", Type::Sprite}};
    // This is false for popup_chara_share.csb, which passes no extras either and so is asked for
    // no button at all. The mask goes with the buttons and is left out there too.
    if (buttons) {
        nodes = join(nodes, {{"mask", Type::Layout},
                             {"btn_face", Type::Button},
                             {"btn_clothes", Type::Button},
                             {"btn_voice", Type::Button},
                             {"btn_01", Type::Button}});
    }
    // The caller gives names alone, and the type is worked out from each.
    // popup_chara_choice_01.csb passes btn_02, btn_text_02 and noti, which become a Button, a Text
    // and a Node.
    for (const char* extra : extras) {
        // This string serves the comparisons only. The list stores `extra` itself, because a
        // pointer into `name` would dangle once this pass ends.
        const std::string name = extra;
        // rfind with position 0 can match only at the start, so this is a prefix test. It has to
        // come before the fallback, as "btn_text_02" also begins with "btn" but is a Text. A name
        // that fits neither test counts as a Button, so an extra of another type needs a branch of
        // its own here.
        nodes.push_back({extra, name.rfind("btn_text", 0) == 0 ? Type::Text
                                : name == "noti"               ? Type::Node
                                                               : Type::Button});
    }
    return nodes;
}

// Walks one table in which a row pairs a file with what is looked up in it, so a new layout or
// lookup needs only a new entry. The order of the rows matters for reporting: the first missing
// file or node ends the test and leaves the later rows unchecked.
TEST(LayoutAssetsTest, EveryLookedUpNodeAndAnimationExists) {
    // Lets rows that give a bare file name, such as "popup_share_2.csb", be found in the UI
    // folder, so it has to come before the first load. The tests further down use full paths and
    // don't rely on it.
    engine::FileUtils::getInstance()->addSearchPath("csb/lirra/UI/res/");
    // The same seven nodes are expected in popup_diary_story.csb and popup_chara_choice_02.csb, so
    // the list is built once and copied into both rows.
    const std::vector<Lookup> confirmNodes = {
        {"mask", Type::Layout},     {"popup", Type::Node},    {"group", Type::Node},   {"name", Type::Text},
        {"icon_story", Type::Node}, {"btn_01", Type::Button}, {"btn_02", Type::Button}};
    // Names are matched letter for letter, so spellings such as "bg_captuer", "succes",
    // "icon_loadhing", "winsow" and the animation "styory_diary" must stay as they are unless the
    // layout and the code that looks them up change with them. Types belong to the row and not to
    // the name: "name" is a Text in diary_staff.csb but a Sprite in the character popups.
    const std::vector<LayoutCase> cases = {
        {"csb/lirra/OP/res/op_scene.csb", {}, {}},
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
        // The home screen.
        {"csb/lirra/chara_sd/res/sd_01.csb",
         {{"base", Type::Node}, {"colision", Type::Layout}},
         {"loop", "tap", "get", "swipe"}},
        {"csb/lirra/UI/res/main_chara_baloon.csb",
         {{"chara_balloon", Type::Sprite}, {"text", Type::Text}},
         {"in", "out"}},
        {"csb/lirra/UI/res/main_item_hart.csb",
         {{"item_hart", Type::Sprite}},
         {"in", "loop", "action", "release"}},
        {"csb/lirra/chara_sd/res/hart_get.csb", {}, {"action"}},
        {"csb/lirra/UI/res/main_scene.csb",
         {{"bg", Type::Node},
          {"infeed_mask", Type::Layout},
          {"position", Type::Node},
          {"text_infeed", Type::Text},
          {"group", Type::Node},
          {"noti_01", Type::Node},
          {"noti_02", Type::Node},
          {"btn_setting", Type::Button},
          {"btn_share", Type::Button},
          {"btn_lovechance", Type::Button}},
         {"in", "out"}},
        {"csb/lirra/UI/res/main_footer.csb",
         {{"group", Type::Node},
          {"noti_01", Type::Node},
          {"noti_02", Type::Node},
          {"movie", Type::Node},
          {"movie_window", Type::Sprite},
          {"time", Type::Text},
          {"movie_baloon", Type::Node},
          {"btn_quiz", Type::Button},
          {"btn_chat", Type::Button},
          {"btn_diary", Type::Button},
          {"btn_movie", Type::Button}},
         {"in", "out"}},
        {"csb/lirra/UI/res/main_movie.csb",
         {{"movie_window", Type::Sprite}, {"movie_baloon", Type::Node}},
         {"in", "out", "loop"}},
        {"csb/lirra/UI/res/fever.csb",
         {{"Panel", Type::Layout},
          {"chara_popup_name_base_01", Type::Sprite},
          {"chara_popup_01", Type::Sprite},
          {"chara_popup_02", Type::Sprite},
          {"chara_popup_name_base_02", Type::Sprite},
          {"fever_01", Type::Sprite},
          {"fever_02", Type::Sprite},
          {"mask", Type::Layout},
          {"Panel_2", Type::Layout},
          {"Panel_2_0", Type::Layout}},
         {"in", "loop"}},
        {"csb/lirra/UI/res/diary_header.csb",
         {{"group_01", Type::Node},
          {"group_02", Type::Node},
          {"btn_wall", Type::Button},
          {"btn_close", Type::Button},
          {"btn_back", Type::Button}},
         {"diary_story", "styory_diary"}},
        {"csb/lirra/UI/res/diary_scene.csb",
         {{"ListView", Type::Layout},
          {"tab_01", Type::Button},
          {"tab_02", Type::Button},
          {"tab_03", Type::Button}},
         {"tab_01", "tab_02", "tab_03"}},
        {"csb/lirra/UI/res/diary_charaselect.csb", {{"btn_charaselect", Type::Button}}, {}},
        {"csb/lirra/UI/res/diary_staff.csb",
         {{"chara_tmb_diary", Type::Sprite},
          {"loveend", Type::ImageView},
          {"friendend", Type::ImageView},
          {"name", Type::Text}},
         {}},
        {"csb/lirra/UI/res/diary_item.csb",
         {{"item_base", Type::Node},
          {"mask", Type::Layout},
          {"item_sample", Type::Sprite},
          {"item_base_tape", Type::Sprite}},
         {"in", "off"}},
        {"csb/lirra/UI/res/diary_log.csb",
         {{"btn_01", Type::Button},
          {"btn_02", Type::Button},
          {"01_group", Type::Node},
          {"02_group", Type::Node},
          {"03_group", Type::Node},
          {"04_group", Type::Node},
          {"05_group", Type::Node},
          {"06_group", Type::Node}},
         {}},
        {"csb/lirra/UI/res/diary_cobwebchart.csb", {{"Text", Type::Text}}, {}},
        {"csb/lirra/UI/res/diary_maidenclub.csb", {}, {}},
        {"csb/lirra/UI/res/diary_story_scene.csb",
         {{" maidenclub", Type::Node}, {"ListView", Type::Layout}},
         {}},
        {"csb/lirra/UI/res/diary_story_chara.csb",
         {{"bg_02", Type::Sprite},
          {"mask", Type::Layout},
          {"chara_zoom", Type::Sprite},
          {"chara_name", Type::Sprite},
          {" maidenclub", Type::Node}},
         {}},
        {"csb/lirra/UI/res/diary_story.csb",
         {{"name", Type::Text}, {"bg", Type::Layout}, {"icon_story", Type::Node}},
         {}},
        {"csb/lirra/UI/res/diary_story_hint.csb",
         {{"movie_baloon", Type::Node}, {"Text_3", Type::Text}},
         {"in", "loop", "out"}},
        {"csb/lirra/UI/res/diary_still.csb",
         {{"FileNode_1", Type::Node},
          {"btn_return", Type::Button},
          {"btn_dl", Type::Button},
          {"btn_change", Type::Button}},
         {"in", "out"}},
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
        // push-request, share and character profile popups; the second popup chain
        {"csb/lirra/UI/res/popup_tutorial_03.csb", {}, {"in", "out"}},
        {"popup_share_2.csb", shareNodes(), {}},
        {"csb/lirra/UI/res/popup_share.csb", shareNodes(), {"in", "out"}},
        {"csb/lirra/UI/res/setting_scene.csb", {{"ListView", Type::ListView}}, {}},
        {"csb/lirra/UI/res/setting_header.csb",
         {{"btn_close", Type::Button}, {"btn_wall", Type::Button}},
         {}},
        {"csb/lirra/UI/res/setting_contents.csb",
         {{"group_01", Type::Node},
          {"group_04", Type::Node},
          {"btn_on", Type::Button},
          {"btn_off", Type::Button},
          {"group_05", Type::Node},
          {"btn_01", Type::Button},
          {"btn_02", Type::Button},
          {"btn_03", Type::Button},
          {"group_06", Type::Node},
          {"cv_01", Type::Node},
          {"cv_07", Type::Node},
          {"chara_tmb", Type::Sprite}},
         {}},
        {"csb/lirra/UI/res/popup_setting_name.csb",
         {{"mask", Type::Layout},
          {"popup", Type::Node},
          {"group", Type::Node},
          {"btn_01", Type::Button},
          {"btn_02", Type::Button},
          {"btn_name", Type::Button},
          {"btn_text_01", Type::Text}},
         {"in", "out"}},
        {"common_share_alert.csb",
         {{"alert_panel", Type::Layout},
          {"alert_title", Type::Text},
          {"alert_text", Type::Text},
          {"alert_screenshot", Type::ImageView},
          {"alert_button_send", Type::Button},
          {"alert_button_cancel", Type::Button}},
         {"alert_show", "alert_hide"}},
        {"csb/lirra/UI/res/popup_chara_choice_01.csb",
         charaNodes({"btn_02", "btn_text_02", "noti"}),
         {"in", "out"}},
        {"csb/lirra/UI/res/popup_diary_chara.csb", charaNodes({"btn_02", "btn_03"}), {"in", "out"}},
        {"csb/lirra/UI/res/popup_chara_share.csb", charaNodes({}, false), {}},
        {"csb/common_header.csb", {{"btn_01", Type::Button}, {"btn_02", Type::Button}}, {"show", "hide"}},
        {"csb/popup_common.csb",
         {{"popup", Type::Layout},
          {"text_title", Type::Text},
          {"text_description", Type::Text},
          {"btn_ok", Type::Button},
          {"text_ok", Type::Text},
          {"btn_cancel", Type::Button},
          {"text_cancel", Type::Text}},
         {"show", "hide"}},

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
        {"csb/lirra/UI/res/chat_scene.csb", {{"ListView", Type::Layout}}, {}},
        {"csb/lirra/UI/res/chat_footer.csb",
         {{"btn_friends", Type::Button},
          {"btn_talk", Type::Button},
          {"btn_timeline", Type::Button},
          {"btn_other", Type::Button},
          {"noti_01", Type::Node},
          {"noti_02", Type::Node}},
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
        {"csb/lirra/UI/res/popup_diary_story.csb", confirmNodes, {"in", "out"}},
        {"csb/lirra/UI/res/popup_chara_choice_02.csb", confirmNodes, {"in", "out"}},
        {"csb/lirra/UI/res/popup_diary_item.csb",
         {{"mask", Type::Layout},
          {"popup", Type::Node},
          {"group", Type::Node},
          {"name", Type::Text},
          {"text_01", Type::Text},
          {"item_base_big", Type::Node},
          {"item_sample", Type::Sprite},
          {"btn_01", Type::Button}},
         {"in", "out"}},
    };
    for (const LayoutCase& c : cases) {
        // Held in a local for the whole pass, because the node pointers found below lead into its
        // tree.
        auto layout = engine::LayoutFileCache::getInstance()->load(c.file);
        // Fatal, since root() and timeline() are called through it; the file name in the message
        // tells which row stopped the test.
        ASSERT_TRUE(layout) << c.file;
        for (const Lookup& lookup : c.nodes) {
            // Each search starts again from the root and takes the first match, so where a name
            // occurs more than once in a file, the type is compared for the first one only.
            const auto* node = findDescendant(layout->root(), lookup.name);
            ASSERT_TRUE(node) << c.file << " " << lookup.name;
            // A wrong type isn't fatal, unlike a missing node, which can't be read: the remaining
            // nodes of the row and the rows after it are still checked, so one run can report
            // several wrong types.
            EXPECT_EQ(node->type, lookup.type) << c.file << " " << lookup.name;
        }
        // Only the presence of the name counts, not the length or content of the animation. The
        // check isn't fatal, so one run lists each missing name in the row.
        for (const char* animation : c.animations) {
            EXPECT_TRUE(layout->timeline().hasAnimation(animation)) << c.file << " " << animation;
        }
    }
}

// The tap icon's picture sits inside the tap icon node of the same name.
TEST(LayoutAssetsTest, TapIconPictureIsInsideTheTapIconNode) {
    // Full paths are used here, so this test also runs on its own, without the search path that
    // the test above adds.
    for (const char* file :
         {"csb/lirra/UI/res/popup_tutorial.csb", "csb/lirra/UI/res/popup_tutorial_02.csb"}) {
        auto layout = engine::LayoutFileCache::getInstance()->load(file);
        ASSERT_TRUE(layout) << file;
        // From the root the search stops at the outer node, as a parent is tested before its
        // children.
        const auto* icon = findDescendant(layout->root(), "icon_tap");
        ASSERT_TRUE(icon);
        // Starts at the outer node, which findDescendant() doesn't test, so a match must lie below
        // it. The same search from the root would return the outer node again, and the table above
        // lists that one as a Node, not the Sprite wanted here.
        const auto* picture = findDescendant(*icon, "icon_tap");
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->type, Type::Sprite);
    }
}

// The pictures are taken from one sheet by name, so a missing one shows only when its name is
// asked for. Four window frames and three tap frames are expected.
TEST(LayoutAssetsTest, WindowSpriteSheetHasEveryWindowAndTapFrame) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Fatal, because without the sheet all seven lookups below could fail for this one cause and
    // hide it.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("csb/lirra/UI/res/images/01_sprite.plist"));
    // The "images/" in front is part of the name a frame has in the sheet, not a folder that is
    // opened, so it can't be left out.
    for (const char* frame :
         {"images/window_01.png", "images/window_02.png", "images/window_03.png", "images/window_04.png",
          "images/icon_tap_01.png", "images/icon_tap_02.png", "images/icon_tap_03.png"}) {
        EXPECT_TRUE(cache->getSpriteFrameByName(frame)) << frame;
    }
}

// Each of the log's six category groups has its own two numbers.
TEST(LayoutAssetsTest, EveryLogGroupHasBothNumbers) {
    // Loaded once for all six groups and kept to the end of the test, as the nodes found below
    // belong to its tree.
    auto layout = engine::LayoutFileCache::getInstance()->load("csb/lirra/UI/res/diary_log.csb");
    ASSERT_TRUE(layout);
    // The same six names stand in the table's row for this file, which checks their type; a
    // seventh group would have to be added in both places.
    for (const char* group : {"01_group", "02_group", "03_group", "04_group", "05_group", "06_group"}) {
        const auto* node = findDescendant(layout->root(), group);
        // Fatal, as the group is dereferenced for the inner searches.
        ASSERT_TRUE(node) << group;
        for (const char* text : {"answer_number", "correct_number"}) {
            // Searched below the group and not from the root, because both names repeat in every
            // group. From the root each pass would find the first match in the whole file, and a
            // group without numbers of its own would go unnoticed. Six groups with two names each
            // make twelve lookups.
            const auto* number = findDescendant(*node, text);
            ASSERT_TRUE(number) << group << " " << text;
            // The message carries the group as well, since the text's name alone would fit six
            // different nodes.
            EXPECT_EQ(number->type, Type::Text) << group << " " << text;
        }
    }
}

} // namespace
