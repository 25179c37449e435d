/*
 * Records time-line posts with the time they were shown in the SQLite table PlayerChatTLHistory
 * and lists the latest ones. Writes go through updateData, which falls back to insertData for
 * records the table doesn't hold; reads build records from rows with covertToEntity. Order in the
 * list comes from msgAt, not from the id.
 */
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

#include <algorithm>
#include <string>

PlayerChatTLHistoryDAO* PlayerChatTLHistoryDAO::m_mySingleton = nullptr;

namespace {

// Indexes into kFieldPlayerChatTLHistory.
enum { kId = 0, kChatTimeLineId, kMsgAt };

} // namespace

PlayerChatTLHistoryDAO* PlayerChatTLHistoryDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerChatTLHistoryDAO();
    }
    return m_mySingleton;
}

PlayerChatTLHistoryDAO::PlayerChatTLHistoryDAO() {
    initParam();
}

void PlayerChatTLHistoryDAO::initParam() {
    const __FieldName& f = kFieldPlayerChatTLHistory;
    // Names and types are parallel lists: the first type belongs to the first name, and so on.
    sqliteDAO::initParam(
        "PlayerChatTLHistory",
        {{f[kId], f[kChatTimeLineId], f[kMsgAt]},
         {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0", "INTEGER NOT NULL DEFAULT 0"}});
}

long long PlayerChatTLHistoryDAO::insertData(const PlayerChatTLHistoryEntity& entity) {
    const __FieldName& f = kFieldPlayerChatTLHistory;
    long long rowId = 0;
    // The id is left out so that SQLite assigns it; the call hands it back through rowId.
    if (insertDataBySentence(f[kChatTimeLineId] + ", " + f[kMsgAt],
                             {std::to_string(entity.chatTimeLineId), std::to_string(entity.msgAt)},
                             rowId) != 0) {
        return 0;
    }
    return rowId;
}

bool PlayerChatTLHistoryDAO::hasRow(long long id) {
    return !getDataBySentence(kFieldPlayerChatTLHistory[kId] + " = " + std::to_string(id), 1, {}).empty();
}

long long PlayerChatTLHistoryDAO::updateData(const PlayerChatTLHistoryEntity& entity) {
    // Only an id found in the table leads to an update. Otherwise the post gets a new row, and the
    // returned id differs from entity.id.
    if (entity.id < 0 || !hasRow(entity.id)) {
        return insertData(entity);
    }
    const __FieldName& f = kFieldPlayerChatTLHistory;
    updateBySentence(f[kChatTimeLineId] + " = ?, " + f[kMsgAt] + " = ?",
                     f[kId] + " = " + std::to_string(entity.id),
                     {std::to_string(entity.chatTimeLineId), std::to_string(entity.msgAt)});
    return entity.id;
}

void PlayerChatTLHistoryDAO::getALLEntityDataList(std::vector<PlayerChatTLHistoryEntity>& out, int limit) {
    out.clear();
    std::string sql =
        "SELECT * FROM " + tableName + " ORDER BY " + kFieldPlayerChatTLHistory[kMsgAt] + " DESC";
    // Without a positive limit the whole table is read.
    if (limit > 0) {
        sql += " LIMIT " + std::to_string(limit);
    }
    for (const Record& row : getData(sql)) {
        PlayerChatTLHistoryEntity entity;
        covertToEntity(row, entity);
        out.push_back(entity);
    }
    // The query had to run newest first for the limit to keep the latest posts, so the order is
    // turned round here. For msgAt 10, 20 and 30 with a limit of 2, it reads 30 and 20 and returns
    // 20 and 30. Posts with equal msgAt come in no fixed order.
    std::sort(out.begin(), out.end(),
              [](const PlayerChatTLHistoryEntity& a, const PlayerChatTLHistoryEntity& b) {
                  return a.msgAt < b.msgAt;
              });
}

void PlayerChatTLHistoryDAO::covertToEntity(const sqliteDAO::Record& row, PlayerChatTLHistoryEntity& entity) {
    entity.id = RecordField::toInt64(row, kFieldPlayerChatTLHistory[kId]);
    entity.chatTimeLineId = RecordField::toInt32(row, kFieldPlayerChatTLHistory[kChatTimeLineId]);
    entity.msgAt = RecordField::toInt32(row, kFieldPlayerChatTLHistory[kMsgAt]);
}
