/*
 * Stores each character's progress in a writable table and keeps a memory copy of the rows.
 * createTable() seeds the characters and fills the copy, reads come from the copy, and
 * updateData() writes to the table and touches the copy only by reading it again. Columns are
 * addressed by position, so the enum, kFieldPlayerChara, covertToDTO() and updateData() have to
 * change together. An edit can take a record from getDTODataById(), change it and pass it to
 * updateData().
 */
#include "DataModel/DAO/Player/PlayerCharaDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"
#include "engine/Log.h"

#include <cstdio>
#include <sqlite3.h>
#include <string>

PlayerCharaDAO* PlayerCharaDAO::m_mySingleton = nullptr;

namespace {

const char* kTag = "PlayerCharaDAO";

// Indexes into kFieldPlayerChara.
enum {
    // Must follow the text of kFieldPlayerChara. That list has 14 entries with the empty last one;
    // kColumnCount is 13, so a loop up to it stops before the empty entry.
    kCharaId = 0,
    kStageId,
    kCarePoint,
    kLoveChanceCount,
    kLoveChanceGuage,
    kClearedType1,
    kClearedType2,
    kClearedType3,
    kIsWatchedCharaSelectStory,
    kIsWatchedFriendED,
    kIsWatchedLoveED,
    kIsShared,
    kIsAddedFirstLongChat,
    kColumnCount
};

const int kSeededCharas = 7;

} // namespace

PlayerCharaDAO* PlayerCharaDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerCharaDAO();
    }
    return m_mySingleton;
}

PlayerCharaDAO::PlayerCharaDAO() {
    initParam();
}

void PlayerCharaDAO::initParam() {
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (int i = kCharaId; i < kColumnCount; ++i) {
        names.push_back(kFieldPlayerChara[i]);
        // Cleared types and flags are stored as integers; the 0 defaults let a row be inserted
        // with the key alone.
        types.push_back(i == kCharaId           ? "INTEGER PRIMARY KEY NOT NULL"
                        : i == kLoveChanceGuage ? "REAL NOT NULL DEFAULT 0"
                                                : "INTEGER NOT NULL DEFAULT 0");
    }
    sqliteDAO::initParam("playerChara", {names, types});
}

int PlayerCharaDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    // Seeds characters 1 to 7 only into an empty table, so a later start does not touch existing
    // progress.
    if (rc == 0 && countAlldata() == 0) {
        for (int charaId = 1; charaId <= kSeededCharas; ++charaId) {
            insertDataBySentence(kFieldPlayerChara[kCharaId], {std::to_string(charaId)});
        }
    }
    // Comes after the seeding so that a first read finds the new rows; with false, a list loaded
    // earlier stays as it was.
    getAllDTODataList(false);
    return rc;
}

void PlayerCharaDAO::covertToDTO(const sqliteDAO::Record& row, PlayerCharaDTO& dto) {
    const __FieldName& f = kFieldPlayerChara;
    dto.charaId = RecordField::toInt32(row, f[kCharaId]);
    dto.stageId = RecordField::toInt32(row, f[kStageId]);
    dto.carePoint = RecordField::toInt64(row, f[kCarePoint]);
    dto.loveChanceCount = RecordField::toInt32(row, f[kLoveChanceCount]);
    dto.loveChanceGuage = RecordField::toFloat(row, f[kLoveChanceGuage]);
    // Position 0 holds clearedType_1, the same order in which updateData() writes them back.
    dto.clearedTypes = {static_cast<StageClearedType>(RecordField::toInt32(row, f[kClearedType1])),
                        static_cast<StageClearedType>(RecordField::toInt32(row, f[kClearedType2])),
                        static_cast<StageClearedType>(RecordField::toInt32(row, f[kClearedType3]))};
    dto.isWatchedCharaSelectStory = RecordField::toFlag(row, f[kIsWatchedCharaSelectStory]);
    dto.isWatchedFriendED = RecordField::toFlag(row, f[kIsWatchedFriendED]);
    dto.isWatchedLoveED = RecordField::toFlag(row, f[kIsWatchedLoveED]);
    dto.isShared = RecordField::toFlag(row, f[kIsShared]);
    dto.isAddedFirstLongChat = RecordField::toFlag(row, f[kIsAddedFirstLongChat]);
}

std::vector<PlayerCharaDTO>* PlayerCharaDAO::getAllDTODataList(bool reload) {
    if (reload || !m_loaded) {
        m_list.clear();
        for (const Record& row : getAllData()) {
            PlayerCharaDTO dto;
            covertToDTO(row, dto);
            m_list.push_back(dto);
        }
        // Set even for an empty table, so calls without reload do not read again.
        m_loaded = true;
        if (m_list.empty()) {
            ENGINE_LOG_FAILURE();
            engine::Log::print(engine::LogPriority::Error, kTag, "no character rows");
        }
    }
    return &m_list;
}

// The answer is a copy in one shared slot that the next call overwrites, so copy it before asking
// for another character. Changing it alters neither the list nor the table. An unknown id gives a
// default record, which updateData() refuses.
PlayerCharaDTO* PlayerCharaDAO::getDTODataById(int charaId, bool reload) {
    m_result = PlayerCharaDTO();
    for (const PlayerCharaDTO& dto : *getAllDTODataList(reload)) {
        if (dto.charaId == charaId) {
            m_result = dto;
            break;
        }
    }
    return &m_result;
}

int PlayerCharaDAO::updateData(const PlayerCharaDTO& dto, bool reload) {
    if (dto.charaId < 1) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "update refused for charaId %d", dto.charaId);
        return SQLITE_MISUSE;
    }
    // A record from the reset result slot has no cleared types; writing guesses would lose the routes.
    if (dto.clearedTypes.size() < 3) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag,
                           "update refused for charaId %d: %zu cleared types", dto.charaId,
                           dto.clearedTypes.size());
        return SQLITE_MISUSE;
    }
    char gauge[64];
    // %f writes six decimals: 0.25 becomes "0.250000". Even the largest float, with 39 digits
    // before the point, fits in 64 bytes.
    std::snprintf(gauge, sizeof gauge, "%f", static_cast<double>(dto.loveChanceGuage));
    const std::pair<int, std::string> values[] = {
        {kStageId, std::to_string(dto.stageId)},
        {kCarePoint, std::to_string(dto.carePoint)},
        {kLoveChanceCount, std::to_string(dto.loveChanceCount)},
        {kLoveChanceGuage, gauge},
        {kClearedType1, std::to_string(dto.clearedTypes[0])},
        {kClearedType2, std::to_string(dto.clearedTypes[1])},
        {kClearedType3, std::to_string(dto.clearedTypes[2])},
        {kIsWatchedCharaSelectStory, RecordField::flagText(dto.isWatchedCharaSelectStory)},
        {kIsWatchedFriendED, RecordField::flagText(dto.isWatchedFriendED)},
        {kIsWatchedLoveED, RecordField::flagText(dto.isWatchedLoveED)},
        {kIsShared, RecordField::flagText(dto.isShared)},
        {kIsAddedFirstLongChat, RecordField::flagText(dto.isAddedFirstLongChat)},
    };
    std::string assignments;
    std::vector<std::string> bound;
    // Values are bound in the order their placeholders are added: in "stageId = ?, carePoint = ?"
    // the first takes bound[0] and the second bound[1].
    for (const auto& [index, value] : values) {
        assignments += (assignments.empty() ? "" : ", ") + kFieldPlayerChara[index] + " = ?";
        bound.push_back(value);
    }
    const int rc = updateBySentence(assignments,
                                    kFieldPlayerChara[kCharaId] + " = " + std::to_string(dto.charaId), bound);
    // With reload false, a list already loaded still shows the values from before this write.
    getAllDTODataList(reload);
    return rc;
}
