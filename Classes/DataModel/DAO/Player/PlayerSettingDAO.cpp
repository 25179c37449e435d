/*
 * Keeps the player's four on/off settings in row 1 of the SQLite table playerSetting. createTable
 * seeds the row and must run before the rest; after that the settings are read or written as a
 * whole record, or singly by column index. The write by index passes through saveData, which
 * checks column names and builds one update for any number of columns.
 */
#include "DataModel/DAO/Player/PlayerSettingDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <sqlite3.h>
#include <vector>

PlayerSettingDAO* PlayerSettingDAO::m_mySingleton = nullptr;

namespace {

const char* kTag = "PlayerSettingDAO";

// Indexes into kFieldPlayerSetting.
enum { kId = 0, kBgm, kSe, kVoice, kNotice, kColumnCount };

} // namespace

PlayerSettingDAO* PlayerSettingDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerSettingDAO();
    }
    return m_mySingleton;
}

PlayerSettingDAO::PlayerSettingDAO() {
    initParam();
}

void PlayerSettingDAO::initParam() {
    // Every setting starts switched on, since the seeding insert supplies only the id.
    const std::string on = "INTEGER NOT NULL DEFAULT 1";
    std::vector<std::string> names;
    for (int i = kId; i < kColumnCount; ++i) {
        names.push_back(kFieldPlayerSetting[i]);
    }
    sqliteDAO::initParam("playerSetting", {names, {"INTEGER PRIMARY KEY NOT NULL", on, on, on, on}});
}

int PlayerSettingDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    // Only an empty table is seeded, so the player's choices survive later starts.
    if (rc == 0 && countAlldata() == 0) {
        insertDataBySentence(kFieldPlayerSetting[kId], {"1"});
    }
    return rc;
}

void PlayerSettingDAO::getEntityData(PlayerSettingEntity& out) {
    // Set before the lookup, so out.id is 1 even when the row is missing; the four flags then keep
    // the values they came with.
    out.id = 1;
    const Record row = getDataById(1);
    if (row.empty()) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "settings row is missing");
        return;
    }
    out.bgm = RecordField::toFlag(row, kFieldPlayerSetting[kBgm]);
    out.se = RecordField::toFlag(row, kFieldPlayerSetting[kSe]);
    out.voice = RecordField::toFlag(row, kFieldPlayerSetting[kVoice]);
    out.notice = RecordField::toFlag(row, kFieldPlayerSetting[kNotice]);
}

// e.id plays no part: the write goes to row 1 whatever the record says.
int PlayerSettingDAO::updateData(const PlayerSettingEntity& e) {
    const __FieldName& f = kFieldPlayerSetting;
    return updateBySentence(
        f[kBgm] + " = ?, " + f[kSe] + " = ?, " + f[kVoice] + " = ?, " + f[kNotice] + " = ?", f[kId] + " = 1",
        {RecordField::flagText(e.bgm), RecordField::flagText(e.se), RecordField::flagText(e.voice),
         RecordField::flagText(e.notice)});
}

int PlayerSettingDAO::updateData(int index, std::string value) {
    if (index < 0 || index >= kColumnCount) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "update refused: no column %d", index);
        return SQLITE_MISUSE;
    }
    return saveData({{kFieldPlayerSetting[index], value}});
}

int PlayerSettingDAO::saveData(std::map<std::string, std::string> values) {
    std::string assignments;
    std::vector<std::string> bound;
    // The name check comes before any write, so one unknown column refuses the whole save and no
    // part of it is stored. Entries a and b give "a = ?, b = ?" with their values in the same
    // order, and the map's unique keys keep a column from being set twice.
    for (const auto& [column, value] : values) {
        if (!isDeclaredColumn(column)) {
            ENGINE_LOG_FAILURE();
            engine::Log::print(engine::LogPriority::Error, kTag, "save refused: not a setting column");
            return SQLITE_MISUSE;
        }
        assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
        bound.push_back(value);
    }
    // An empty map counts as success, because an UPDATE with nothing after SET isn't valid SQL.
    if (assignments.empty()) {
        return SQLITE_OK;
    }
    return updateBySentence(assignments, kFieldPlayerSetting[kId] + " = 1", bound);
}

std::string PlayerSettingDAO::getOneData(int index) {
    // Indexes 0 to 4 are accepted; any other gives an empty string.
    if (index < 0 || index >= kColumnCount) {
        ENGINE_LOG_FAILURE();
        return std::string();
    }
    return RecordField::text(getDataById(1), kFieldPlayerSetting[index]);
}
