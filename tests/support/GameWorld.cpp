/*
 * Writes the master and player tables that GameData is loaded from. The helpers lay a test's
 * values over a set of defaults, so a test names just the columns it cares about. Tables must be
 * written before load, which stores the player columns and then runs init.
 */
#include "support/GameWorld.h"

#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "engine/DeviceClock.h"
#include "support/PlayerTables.h"
#include "support/WordTables.h"

namespace {

// The key column is put first because table makes the first column the key; a missing key becomes
// "1". The values are taken as a copy, so erasing the key leaves the caller's row alone.
void writeOneRow(GameWorld& world, const std::string& name, const std::string& key, GameWorld::Row values) {
    std::vector<std::string> columns{key};
    std::vector<std::string> row{values.count(key) ? values[key] : "1"};
    values.erase(key);
    for (const auto& [column, value] : values) {
        columns.push_back(column);
        row.push_back(value);
    }
    world.table(name, columns, {row});
}

} // namespace

GameWorld::GameWorld() {
    engine::DeviceClock::set(kNoon);
    WordTables::nameHandles();
    PlayerTables::create();
    PlayerTalkDAO::getInstance()->createTable();
}

void GameWorld::table(const std::string& name, const std::vector<std::string>& columns,
                      const std::vector<std::vector<std::string>>& rows) {
    Columns typed;
    for (const std::string& column : columns) {
        // The list is empty just for the first name, so that one is the key and the rest are text.
        typed.emplace_back(column, typed.empty() ? kKey : kText);
    }
    write(name, typed, rows);
}

GameWorld::Row GameWorld::defaultStage() {
    return {{"stageId", "4"},         {"guageType", "0"},         {"unlockTotalCarePoint", "1000"},
            {"talk_max", "5"},        {"talk_interval", "600"},   {"item_max", "10"},
            {"item_Interval", "30"},  {"item_Interval_BG", "60"}, {"carePointRate", "1.5"},
            {"careWordInterval", "4"}};
}

// The columns are rebuilt for each row and those of the last row are used for the table. A column
// outside the defaults must therefore be given in every row, or values and columns no longer line
// up.
void GameWorld::stages(const std::vector<Row>& rows) {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> values;
    for (const Row& given : rows) {
        Row row = defaultStage();
        for (const auto& [column, value] : given) {
            row[column] = value;
        }
        std::vector<std::string> line{row["stageId"]};
        columns = {"stageId"};
        for (const auto& [column, value] : row) {
            // The key already stands in front, so it is skipped here.
            if (column != "stageId") {
                columns.push_back(column);
                line.push_back(value);
            }
        }
        values.push_back(line);
    }
    table("stage", columns, values);
}

void GameWorld::setting(const Row& values) {
    Row row = {{"settingId", "1"}, {"movieInterval_sec", "1800"}, {"shareRecoverInterval", "60"}};
    for (const auto& [column, value] : values) {
        row[column] = value;
    }
    writeOneRow(*this, "setting", "settingId", row);
}

void GameWorld::charas(const std::map<int, int>& charaTypes) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [id, type] : charaTypes) {
        rows.push_back({std::to_string(id), std::to_string(type)});
    }
    table("chara", {"charaId", "charaType"}, rows);
}

GameData* GameWorld::load(const Row& playerColumns) {
    // Given columns replace these one by one: passing stageId "7" still leaves tutorialPhase at 6
    // and charaId at 1.
    Row columns = {{"tutorialPhase", "6"}, {"stageId", "4"}, {"charaId", "1"}};
    for (const auto& [column, value] : playerColumns) {
        columns[column] = value;
    }
    for (const auto& [column, value] : columns) {
        PlayerDAO::getInstance()->updateData(column, value);
    }
    GameData* game = GameData::getInstance();
    game->init();
    return game;
}
