/*
 * Stores chat talks in the SQLite table playerChatHistory and reads them back room by room.
 * Callers hand in a PlayerChatHistoryEntity; updateData asks the table whether the id exists and
 * then updates or inserts, and the reading calls turn rows into records through covertToEntity.
 * The column enum ties the parts together: the table declaration, the column text and the values
 * follow its order.
 */
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

#include <algorithm>
#include <string>

PlayerChatHistoryDAO* PlayerChatHistoryDAO::m_mySingleton = nullptr;

namespace {

// Indexes into kFieldPlayerChatHistory.
enum {
    // The order must match kFieldPlayerChatHistory. kRId has to stay right after kId, because
    // dataColumns starts there to leave the id out.
    kId = 0,
    kRId,
    kChatTalkType,
    kStageGroup,
    kIsGroupChat,
    kIsTalkCompleted,
    kRouteGid,
    kJson,
    kColumnCount
};

// Every column but the id, which SQLite gives.
std::string dataColumns(const char* separator, const char* suffix) {
    std::string s;
    for (int i = kRId; i < kColumnCount; ++i) {
        // The separator goes before every name but the first. For columns a and b, ", " with an
        // empty suffix gives "a, b" for an insert, and ", " with " = ?" gives "a = ?, b = ?" for
        // an update.
        s += (s.empty() ? "" : separator) + kFieldPlayerChatHistory[i] + suffix;
    }
    return s;
}

// The seven values pair with the names from dataColumns by position, so a new column needs its
// value here at the same place as in the enum.
std::vector<std::string> dataValues(const PlayerChatHistoryEntity& e) {
    return {std::to_string(e.rId),
            std::to_string(e.chatTalkType),
            std::to_string(e.stageGroup),
            RecordField::flagText(e.isGroupChat),
            RecordField::flagText(e.isTalkCompleted),
            std::to_string(e.routeGid),
            e.json};
}

} // namespace

PlayerChatHistoryDAO* PlayerChatHistoryDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerChatHistoryDAO();
    }
    return m_mySingleton;
}

PlayerChatHistoryDAO::PlayerChatHistoryDAO() {
    initParam();
}

void PlayerChatHistoryDAO::initParam() {
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (int i = kId; i < kColumnCount; ++i) {
        names.push_back(kFieldPlayerChatHistory[i]);
        // An INTEGER PRIMARY KEY is SQLite's own row id, so an insert that leaves it out gets a
        // fresh one.
        types.push_back(i == kId     ? "INTEGER PRIMARY KEY NOT NULL"
                        : i == kJson ? "TEXT NOT NULL DEFAULT ''"
                                     : "INTEGER NOT NULL DEFAULT 0");
    }
    sqliteDAO::initParam("playerChatHistory", {names, types});
}

long long PlayerChatHistoryDAO::insertData(const PlayerChatHistoryEntity& entity) {
    long long rowId = 0;
    if (insertDataBySentence(dataColumns(", ", ""), dataValues(entity), rowId) != 0) {
        return 0;
    }
    return rowId;
}

bool PlayerChatHistoryDAO::hasRow(long long id) {
    return !getDataBySentence(kFieldPlayerChatHistory[kId] + " = " + std::to_string(id), 1, {}).empty();
}

long long PlayerChatHistoryDAO::updateData(const PlayerChatHistoryEntity& entity) {
    // A negative id skips the lookup. A record whose id isn't in the table is inserted under a new
    // id, not under entity.id, so the caller has to keep the returned one.
    if (entity.id < 0 || !hasRow(entity.id)) {
        return insertData(entity);
    }
    updateBySentence(dataColumns(", ", " = ?"),
                     kFieldPlayerChatHistory[kId] + " = " + std::to_string(entity.id), dataValues(entity));
    return entity.id;
}

void PlayerChatHistoryDAO::getEntityDataList(int rId, bool isGroupChat,
                                             std::vector<PlayerChatHistoryEntity>& out, int limit) {
    out.clear();
    // Newest first with the limit, so only the newest rows are read; handed back oldest first.
    std::string sql = "SELECT * FROM " + tableName + " WHERE " + kFieldPlayerChatHistory[kRId] + " = " +
                      std::to_string(rId) + " AND " + kFieldPlayerChatHistory[kIsGroupChat] + " = " +
                      RecordField::flagText(isGroupChat) + " ORDER BY " + kFieldPlayerChatHistory[kId] +
                      " DESC";
    // A limit of 0 or less reads the whole room.
    if (limit > 0) {
        sql += " LIMIT " + std::to_string(limit);
    }
    for (const Record& row : getData(sql)) {
        PlayerChatHistoryEntity entity;
        covertToEntity(row, entity);
        out.push_back(std::move(entity));
    }
    // With rows 1 to 5 and a limit of 2 the query yields 5 and 4, and the sort hands back 4 and 5.
    std::sort(out.begin(), out.end(),
              [](const PlayerChatHistoryEntity& a, const PlayerChatHistoryEntity& b) { return a.id < b.id; });
}

void PlayerChatHistoryDAO::getEntityDataById(int id, PlayerChatHistoryEntity& out) {
    const RecordList rows =
        getDataBySentence(kFieldPlayerChatHistory[kId] + " = " + std::to_string(id), 1, {});
    // An unknown id leaves out as it came in, so a fresh record keeps its id of -1.
    if (!rows.empty()) {
        covertToEntity(rows.front(), out);
    }
}

void PlayerChatHistoryDAO::deleteData(long long id) {
    if (id < 0 || !hasRow(id)) {
        return;
    }
    deleteBySentence(kFieldPlayerChatHistory[kId] + " = " + std::to_string(id), {});
}

// Fields are fetched by column name, so the column order of a SELECT * doesn't matter.
void PlayerChatHistoryDAO::covertToEntity(const sqliteDAO::Record& row, PlayerChatHistoryEntity& entity) {
    const __FieldName& f = kFieldPlayerChatHistory;
    entity.id = RecordField::toInt64(row, f[kId]);
    entity.rId = RecordField::toInt32(row, f[kRId]);
    entity.chatTalkType = RecordField::toInt32(row, f[kChatTalkType]);
    entity.stageGroup = RecordField::toInt32(row, f[kStageGroup]);
    entity.isGroupChat = RecordField::toFlag(row, f[kIsGroupChat]);
    entity.isTalkCompleted = RecordField::toFlag(row, f[kIsTalkCompleted]);
    entity.routeGid = RecordField::toInt32(row, f[kRouteGid]);
    entity.json = RecordField::text(row, f[kJson]);
}
