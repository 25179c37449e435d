/*
 * Stores which story routes were played and which choices were made, and answers the frequent "has
 * this story a row, was it watched" questions from two id sets in memory instead of the table. The
 * sets are filled from the table once createTable succeeds, and add and updateToUnWatched refill
 * them after writing. A story can own several rows, one per route, so the sets hold story ids and
 * not row ids.
 */
#include "DataModel/DAO/Player/PlayerStoryDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"

PlayerStoryDAO* PlayerStoryDAO::m_mySingleton = nullptr;

namespace {

// Indexes into kFieldPlayerStory.
enum { kId = 0, kStoryId, kRouteGId, kRouteId, kIsSelectA, kIsSelectB, kIsWatched, kColumnCount };

} // namespace

PlayerStoryDAO* PlayerStoryDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerStoryDAO();
    }
    return m_mySingleton;
}

PlayerStoryDAO::PlayerStoryDAO() {
    initParam();
}

// The names follow the enum order and the types are matched to them by position, so a new column
// needs its enum entry and its type in the same place: routeId is index 3 and takes the fourth
// type, TEXT. The base call is qualified because this override hides the base overload that takes
// arguments.
void PlayerStoryDAO::initParam() {
    const std::string zero = "INTEGER NOT NULL DEFAULT 0";
    std::vector<std::string> names;
    for (int i = kId; i < kColumnCount; ++i) {
        names.push_back(kFieldPlayerStory[i]);
    }
    sqliteDAO::initParam("playerStory",
                         {names,
                          {"INTEGER PRIMARY KEY NOT NULL", zero, zero, "TEXT NOT NULL DEFAULT ''", zero, zero,
                           "INTEGER NOT NULL DEFAULT 1"}});
}

int PlayerStoryDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    // The sets are loaded only after a result of 0; on failure they stay as they were.
    if (rc == 0) {
        initStoryIds();
    }
    return rc;
}

void PlayerStoryDAO::initStoryIds() {
    m_storyIds.clear();
    m_watchedStoryIds.clear();
    // Several rows of one story collapse into one id, and a single watched row is enough to put
    // the story in the watched set.
    for (const Record& row : getAllData()) {
        const int storyId = RecordField::toInt32(row, kFieldPlayerStory[kStoryId]);
        m_storyIds.insert(storyId);
        if (RecordField::toFlag(row, kFieldPlayerStory[kIsWatched])) {
            m_watchedStoryIds.insert(storyId);
        }
    }
}

bool PlayerStoryDAO::hasRecord(int storyId) {
    return m_storyIds.count(storyId) > 0;
}

bool PlayerStoryDAO::hasWatchedRecord(int storyId) {
    return m_watchedStoryIds.count(storyId) > 0;
}

void PlayerStoryDAO::add(int storyId, int routeGId, const std::string& routeId, bool isSelect_a,
                         bool isSelect_b) {
    const __FieldName& f = kFieldPlayerStory;
    const RecordList rows = getDataByCondition({{f[kStoryId], std::to_string(storyId)},
                                                {f[kRouteGId], std::to_string(routeGId)},
                                                {f[kRouteId], routeId}});
    // The id column is left out of the insert, so SQLite assigns the integer primary key itself.
    if (rows.empty()) {
        insertDataBySentence(f[kStoryId] + ", " + f[kRouteGId] + ", " + f[kRouteId] + ", " + f[kIsSelectA] +
                                 ", " + f[kIsSelectB] + ", " + f[kIsWatched],
                             {std::to_string(storyId), std::to_string(routeGId), routeId,
                              RecordField::flagText(isSelect_a), RecordField::flagText(isSelect_b), "1"});
    } else if (isSelect_a || isSelect_b) {
        // Only choices that are true are assigned, which is why an earlier choice survives. With A
        // alone the text sets A and then the watched flag; that last assignment also closes the
        // trailing comma.
        std::string assignments;
        if (isSelect_a) {
            assignments += f[kIsSelectA] + " = 1, ";
        }
        if (isSelect_b) {
            assignments += f[kIsSelectB] + " = 1, ";
        }
        assignments += f[kIsWatched] + " = 1";
        const int64_t id = RecordField::toInt64(rows.front(), f[kId]);
        updateBySentence(assignments, f[kId] + " = " + std::to_string(id), {});
    }
    initStoryIds();
}

void PlayerStoryDAO::updateToWatched(int storyId) {
    if (storyId <= 0) {
        return;
    }
    // Counts as watched at once, also without a row, but never after a failed write.
    if (updateBySentence(kFieldPlayerStory[kIsWatched] + " = 1",
                         kFieldPlayerStory[kStoryId] + " = " + std::to_string(storyId), {}) == 0) {
        m_watchedStoryIds.insert(storyId);
    }
}

void PlayerStoryDAO::updateToUnWatched(const std::vector<int>& storyIds) {
    if (storyIds.empty()) {
        return;
    }
    // Ids 3 and 7 become "3,7". They are ints turned to text, so they can be joined into the
    // condition without binding.
    std::string list;
    for (int storyId : storyIds) {
        list += (list.empty() ? "" : ",") + std::to_string(storyId);
    }
    updateBySentence(kFieldPlayerStory[kIsWatched] + " = 0",
                     kFieldPlayerStory[kStoryId] + " IN (" + list + ")", {});
    // A full reload is needed because the watched set must lose these ids.
    initStoryIds();
}

std::vector<PlayerStoryEntity> PlayerStoryDAO::getSelectedInfoList(int storyId) {
    std::vector<PlayerStoryEntity> out;
    for (const Record& row :
         getDataBySentence(kFieldPlayerStory[kStoryId] + " = " + std::to_string(storyId), 0, {})) {
        PlayerStoryEntity entity;
        covertToEntity(row, entity);
        out.push_back(entity);
    }
    return out;
}

void PlayerStoryDAO::covertToEntity(const sqliteDAO::Record& row, PlayerStoryEntity& entity) {
    const __FieldName& f = kFieldPlayerStory;
    entity.id = RecordField::toInt32(row, f[kId]);
    entity.storyId = RecordField::toInt32(row, f[kStoryId]);
    entity.routeGId = RecordField::toInt32(row, f[kRouteGId]);
    entity.routeId = RecordField::text(row, f[kRouteId]);
    entity.isSelect_a = RecordField::toFlag(row, f[kIsSelectA]);
    entity.isSelect_b = RecordField::toFlag(row, f[kIsSelectB]);
    entity.isWatched = RecordField::toFlag(row, f[kIsWatched]);
}
