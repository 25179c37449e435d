/*
 * Keeps the player's whole state in row 1 of the SQLite table player. createTable has to run
 * before the reads and writes, since it seeds that row; getEntityData then loads it into a
 * PlayerEntity, and updateData writes the record back or sets one named column. Columns are
 * addressed by their index in kFieldPlayer, which the declaration, the reads and the writes share.
 * The home items bypass the record and have their own pair of calls.
 */
#include "DataModel/DAO/Player/PlayerDAO.h"

#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/RecordField.h"
#include "Utils/KVUtil.h"
#include "engine/Log.h"

#include <sqlite3.h>
#include <vector>

PlayerDAO* PlayerDAO::m_mySingleton = nullptr;

namespace {

const char* kTag = "PlayerDAO";

// Indexes into kFieldPlayer.
enum {
    // These positions must follow kFieldPlayer, so a new column belongs at the end of both, before
    // kColumnCount. initParam declares no column for kIsBadRoute, so from kStageId on an index
    // here is one higher than the column's place in the declared list: kStageId is 3 here but sits
    // at place 2 there.
    kId = 0,
    kCharaId = 1,
    kIsBadRoute = 2,
    kStageId = 3,
    kNextAddItemTime,
    kCarePoint,
    kTalkCount,
    kCareCount,
    kTotalCareCount,
    kIsRoundPlay,
    kAppVer,
    kOldAppVer,
    kFirstPlayedAt,
    kLastPlayedAt,
    kTutorialPhase,
    kTalkRecoverAt,
    kTvRecoverAt,
    kLastAdDisplayedAt,
    kLastMovieWatchedAt,
    kIsShared,
    kShareRecoverAt,
    kShareTwitterCnt,
    kShareFBCnt,
    kIsFirstReview,
    kIsReviewed,
    kReviewStoryFlg,
    kMainSceneItems,
    kUserName,
    kIsNameTutorialFinished,
    kIsChatTutorialFinished,
    kFirstCharaSelectedAt,
    kIsAllCleared,
    kColumnCount
};

std::string num(long long value) {
    return std::to_string(value);
}

// index is a place in columnNames, not one of the enum values above. convData adds the columns
// after it: with 31 columns, an index of 28 would add places 29 and 30.
struct VersionStep {
    int major;
    int minor;
    int patch;
    int index;
};
const std::vector<VersionStep> kVersionSteps;

} // namespace

PlayerDAO* PlayerDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new PlayerDAO();
    }
    return m_mySingleton;
}

PlayerDAO::PlayerDAO() {
    // Inside a constructor the virtual call reaches this class's own initParam, which is the one
    // wanted here.
    initParam();
}

void PlayerDAO::initParam() {
    // The "now" defaults date the first start (or the start that added the column).
    const std::string now = "INTEGER DEFAULT " + num(KVUtil::TimeUtil::getNow());
    // SQLite adds a NOT NULL column to a table that already has rows only when it has a default
    // other than NULL, so each NOT NULL column but the key carries one.
    const std::string zero = "INTEGER NOT NULL DEFAULT 0";
    const std::string text = "TEXT NOT NULL DEFAULT ''";
    // Each type stands beside its column index, so a line can't slip against a separate list of
    // names. The defaults are also the starting values of a new player, because the seeding insert
    // gives nothing but the id.
    const std::pair<int, std::string> columns[] = {
        {kId, "INTEGER PRIMARY KEY NOT NULL"},
        {kCharaId, "INTEGER NOT NULL DEFAULT 1"},
        {kStageId, "INTEGER NOT NULL DEFAULT 1"},
        {kNextAddItemTime, zero},
        {kCarePoint, zero},
        {kTalkCount, zero},
        {kCareCount, zero},
        {kTotalCareCount, zero},
        {kIsRoundPlay, zero},
        {kAppVer, text},
        {kOldAppVer, text},
        {kFirstPlayedAt, now},
        {kLastPlayedAt, now},
        {kTutorialPhase, zero},
        {kTalkRecoverAt, now},
        {kTvRecoverAt, now},
        {kLastAdDisplayedAt, now},
        {kLastMovieWatchedAt, zero},
        {kIsShared, zero},
        {kShareRecoverAt, now},
        {kShareTwitterCnt, zero},
        {kShareFBCnt, zero},
        {kIsFirstReview, zero},
        {kIsReviewed, zero},
        {kReviewStoryFlg, zero},
        {kMainSceneItems, text},
        {kUserName, text},
        {kIsNameTutorialFinished, zero},
        {kIsChatTutorialFinished, zero},
        {kFirstCharaSelectedAt, zero},
        {kIsAllCleared, zero},
    };
    std::vector<std::string> names;
    std::vector<std::string> types;
    // Splits the pairs into the two parallel lists the base class takes; both grow in the same
    // turn, so names[i] always belongs to types[i].
    for (const auto& [index, type] : columns) {
        names.push_back(kFieldPlayer[index]);
        types.push_back(type);
    }
    sqliteDAO::initParam("player", {names, types});
}

int PlayerDAO::createTable() {
    const int rc = sqliteDAO::createTable();
    // Seeds only an empty table, so a later start leaves the saved progress alone. The fresh row
    // gets character 1 and stage 1, its "now" columns get the time taken in initParam, and the
    // other columns get 0 or empty text.
    if (rc == 0 && countAlldata() == 0) {
        insertDataBySentence(kFieldPlayer[kId], {"1"});
    }
    return rc;
}

void PlayerDAO::getEntityData(PlayerEntity& out) {
    const Record row = getDataById(1);
    if (row.empty()) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "player row is missing");
        return;
    }
    const __FieldName& f = kFieldPlayer;
    // Care points and the two share counters are read as 64-bit values, the other numbers as
    // 32-bit, matching the fields of PlayerEntity.
    out.id = RecordField::toInt32(row, f[kId]);
    out.charaId = RecordField::toInt32(row, f[kCharaId]);
    out.stageId = RecordField::toInt32(row, f[kStageId]);
    out.nextAddItemTime = RecordField::toInt32(row, f[kNextAddItemTime]);
    out.carePoint = RecordField::toInt64(row, f[kCarePoint]);
    out.talkCount = RecordField::toInt32(row, f[kTalkCount]);
    out.careCount = RecordField::toInt32(row, f[kCareCount]);
    out.totalCareCount = RecordField::toInt32(row, f[kTotalCareCount]);
    out.isRoundPlay = RecordField::toFlag(row, f[kIsRoundPlay]);
    out.app_ver = RecordField::text(row, f[kAppVer]);
    out.old_app_ver = RecordField::text(row, f[kOldAppVer]);
    out.firstPlayedAt = RecordField::toInt32(row, f[kFirstPlayedAt]);
    out.lastPlayedAt = RecordField::toInt32(row, f[kLastPlayedAt]);
    out.tutorialPhase = RecordField::toInt32(row, f[kTutorialPhase]);
    out.talkRecoverAt = RecordField::toInt32(row, f[kTalkRecoverAt]);
    out.tvRecoverAt = RecordField::toInt32(row, f[kTvRecoverAt]);
    out.lastAdDisplayedAt = RecordField::toInt32(row, f[kLastAdDisplayedAt]);
    out.lastMovieWatchedAt = RecordField::toInt32(row, f[kLastMovieWatchedAt]);
    out.isShared = RecordField::toFlag(row, f[kIsShared]);
    out.shareRecoverAt = RecordField::toInt32(row, f[kShareRecoverAt]);
    out.shareTwitterCnt = RecordField::toInt64(row, f[kShareTwitterCnt]);
    out.shareFBCnt = RecordField::toInt64(row, f[kShareFBCnt]);
    out.isFirstReview = RecordField::toFlag(row, f[kIsFirstReview]);
    out.isReviewed = RecordField::toFlag(row, f[kIsReviewed]);
    out.reviewStoryFlg = RecordField::toFlag(row, f[kReviewStoryFlg]);
    out.userName = RecordField::text(row, f[kUserName]);
    out.isNameTutorialFinished = RecordField::toFlag(row, f[kIsNameTutorialFinished]);
    out.isChatTutorialFinished = RecordField::toFlag(row, f[kIsChatTutorialFinished]);
    out.firstCharaSelectedAt = RecordField::toInt32(row, f[kFirstCharaSelectedAt]);
    out.isAllCleared = RecordField::toFlag(row, f[kIsAllCleared]);
}

void PlayerDAO::updateData(const PlayerEntity& e) {
    // A PlayerEntity starts with id 0 and gets id 1 from getEntityData. The check therefore stops
    // a record that was never loaded from overwriting the saved progress with zeros and empty
    // text.
    if (e.id != 1) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "player row update refused for id %d", e.id);
        return;
    }
    // id, careCount, totalCareCount, app_ver, old_app_ver, the review flags and the home items are not
    // written here: the first three never change after seeding, the rest have their own writes.
    const std::pair<int, std::string> values[] = {
        {kCharaId, num(e.charaId)},
        {kStageId, num(e.stageId)},
        {kNextAddItemTime, num(e.nextAddItemTime)},
        {kCarePoint, num(e.carePoint)},
        {kTalkCount, num(e.talkCount)},
        {kIsRoundPlay, RecordField::flagText(e.isRoundPlay)},
        {kFirstPlayedAt, num(e.firstPlayedAt)},
        {kLastPlayedAt, num(e.lastPlayedAt)},
        {kTutorialPhase, num(e.tutorialPhase)},
        {kTalkRecoverAt, num(e.talkRecoverAt)},
        {kTvRecoverAt, num(e.tvRecoverAt)},
        {kLastAdDisplayedAt, num(e.lastAdDisplayedAt)},
        {kLastMovieWatchedAt, num(e.lastMovieWatchedAt)},
        {kIsShared, RecordField::flagText(e.isShared)},
        {kShareRecoverAt, num(e.shareRecoverAt)},
        {kShareTwitterCnt, num(e.shareTwitterCnt)},
        {kShareFBCnt, num(e.shareFBCnt)},
        {kUserName, e.userName},
        {kIsNameTutorialFinished, RecordField::flagText(e.isNameTutorialFinished)},
        {kIsChatTutorialFinished, RecordField::flagText(e.isChatTutorialFinished)},
        {kFirstCharaSelectedAt, num(e.firstCharaSelectedAt)},
        {kIsAllCleared, RecordField::flagText(e.isAllCleared)},
    };
    std::string assignments;
    std::vector<std::string> bound;
    // Each turn adds one "column = ?" and one value, so the marks and the values stay in step
    // whatever the order of the list. The first two entries give "charaId = ?, stageId = ?" in
    // terms of their kFieldPlayer names, with the two numbers in bound.
    for (const auto& [index, value] : values) {
        assignments += (assignments.empty() ? "" : ", ") + kFieldPlayer[index] + " = ?";
        bound.push_back(value);
    }
    updateBySentence(assignments, kFieldPlayer[kId] + " = 1", bound);
}

int PlayerDAO::updateData(const std::string& column, const std::string& value) {
    // A column name can't be bound like a value and becomes part of the SQL text, so only names
    // the table declares get through. A refusal returns before the database is touched.
    if (!isDeclaredColumn(column)) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, kTag, "update refused: not a player column");
        return SQLITE_MISUSE;
    }
    return updateBySentence(column + " = ?", kFieldPlayer[kId] + " = 1", {value});
}

std::string PlayerDAO::getOneData(int index) {
    // Valid indexes run from 0 to 31, as kColumnCount is 32; anything else gives an empty string,
    // which looks the same as an empty text column.
    if (index < 0 || index >= kColumnCount) {
        ENGINE_LOG_FAILURE();
        return std::string();
    }
    return RecordField::text(getDataById(1), kFieldPlayer[index]);
}

void PlayerDAO::updateMainViewItemsInfo(const std::string& json) {
    // Goes through the single-column write, so the JSON is passed as a bound value and its quotes
    // need no escaping.
    updateData(kFieldPlayer[kMainSceneItems], json);
}

std::string PlayerDAO::getMainViewItemsInfo() {
    return getOneDataById(1, kFieldPlayer[kMainSceneItems]);
}

// While kVersionSteps is empty the loop body never runs and no column is altered. With steps
// listed, the first match does the work and returns, so at most one step applies per call.
void PlayerDAO::convData(int major, int minor, int patch) {
    for (const VersionStep& step : kVersionSteps) {
        if (step.major >= major && step.minor >= minor && step.patch >= patch) {
            for (size_t i = static_cast<size_t>(step.index) + 1; i < columnNames.size(); ++i) {
                alterTable(static_cast<int>(i));
            }
            return;
        }
    }
}
