/*
 * Fills the tables for a one-character home screen by two routes: GameWorld writes the chara and
 * item tables, and WordTables fills the word tables. Lines supplies the spoken texts, which
 * wordRows turns into full rows for character 1 and stage group 0.
 */
#include "support/HomeTables.h"

#include "support/WordTables.h"

namespace {

std::vector<std::vector<std::string>> wordRows(const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& word : words) {
        // The id is taken before the row is added, so the first word gets 1, the second 2. An
        // empty list yields no rows.
        rows.push_back({std::to_string(rows.size() + 1), "1", "0", word});
    }
    return rows;
}

} // namespace

namespace HomeTables {

void write(GameWorld& world, const Lines& lines) {
    world.table("chara",
                {"charaId", "charaType", "image_sd", "image_name_base", "image_zoom", "image_feverTitle"},
                {{"1", "1", "sd_01.csb", "name_base.png", "zoom_01.png", "fever_title_01.png"}});
    world.table("item", {"itemId", "type", "baseRate", "baseCarePoint", "image"},
                {{"1", "0", "1", "7", "item_01.png"},
                 {"2", "0", "1", "10", "item_02.png"},
                 {"3", "0", "1", "20", "item_03.png"}});
    // Created without rows, so the table exists but gives no rate for any item.
    world.table("itemRate", {"itemRateId", "itemId", "stageId", "charaId", "rate"}, {});
    // The order must match the values wordRows builds: id, charaId, stageGroup, word.
    const std::vector<std::string> columns{"id", "charaId", "stageGroup", "word"};
    WordTables::fill("word_chara_tap_msg", columns, wordRows(lines.tap));
    WordTables::fill("word_chara_stroke_msg", columns, wordRows(lines.stroke));
    WordTables::fill("word_chara_care_msg", columns, wordRows(lines.care));
    WordTables::fill("word_chara", {"charaId", "name", "feverEnd"}, {{"1", "Haru", "fever over"}});
}

} // namespace HomeTables
