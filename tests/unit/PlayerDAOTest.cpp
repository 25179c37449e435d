/*
 * Exercises the single-row player and playerSetting tables: seeding with defaults taken from the
 * game clock, whole-row and single-column writes, refusal of unknown columns, and adding columns
 * to an older table. Both tables hold one row with id 1, which createTable inserts when it is
 * absent. The clock has to be set before getInstance, because the player defaults that mean "now"
 * are fixed when the DAO object is built. Refusals are checked three ways: by return value where
 * there is one, by the log, and by reading the row back.
 */
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "Utils/KVUtil.h"
#include "engine/DeviceClock.h"
#include "support/LogCapture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

const long kStart = 1500000000;

class PlayerTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before getInstance, or the seeded times would not be based on kStart.
        engine::DeviceClock::set(kStart);
        player = PlayerDAO::getInstance();
        setting = PlayerSettingDAO::getInstance();
        ASSERT_EQ(player->createTable(), 0);
        ASSERT_EQ(setting->createTable(), 0);
    }

    // Reads into a new record, so the values come from the row and not from an earlier read.
    PlayerEntity read() {
        PlayerEntity e;
        player->getEntityData(e);
        return e;
    }

    TestDatabase db;
    PlayerDAO* player = nullptr;
    PlayerSettingDAO* setting = nullptr;
};

} // namespace

// Uses no fixture, since the SetUp of PlayerTables would build the DAO objects before the server
// offset is in place.
TEST(PlayerTablesFirstStart, RowsSeededWithNowDefaults) {
    TestDatabase db;
    engine::DeviceClock::set(kStart);
    KVUtil::TimeUtil::_diffTimeFromServer = 60; // "now" is the game clock, not the device clock
    PlayerDAO* player = PlayerDAO::getInstance();
    PlayerSettingDAO* setting = PlayerSettingDAO::getInstance();
    ASSERT_EQ(player->createTable(), 0);
    ASSERT_EQ(setting->createTable(), 0);

    PlayerEntity e;
    // A value that differs from the default, so the 1 expected below must have come from the row.
    e.charaId = 99;
    player->getEntityData(e);
    EXPECT_EQ(e.id, 1);
    EXPECT_EQ(e.charaId, 1);
    EXPECT_EQ(e.stageId, 1);
    // A braced list in a range loop needs one element type, so the narrower fields are widened to
    // int64_t.
    for (int64_t counter :
         {int64_t(e.nextAddItemTime), e.carePoint, int64_t(e.talkCount), int64_t(e.careCount),
          int64_t(e.totalCareCount), int64_t(e.tutorialPhase), int64_t(e.lastMovieWatchedAt),
          e.shareTwitterCnt, e.shareFBCnt, int64_t(e.firstCharaSelectedAt)}) {
        EXPECT_EQ(counter, 0);
    }
    for (int32_t at : {e.firstPlayedAt, e.lastPlayedAt, e.talkRecoverAt, e.tvRecoverAt, e.lastAdDisplayedAt,
                       e.shareRecoverAt}) {
        // The device clock plus the server offset: 1500000000 + 60 = 1500000060.
        EXPECT_EQ(at, kStart + 60);
    }
    EXPECT_FALSE(e.isRoundPlay || e.isShared || e.isFirstReview || e.isReviewed || e.reviewStoryFlg ||
                 e.isNameTutorialFinished || e.isChatTutorialFinished || e.isAllCleared);
    EXPECT_EQ(e.app_ver, "");
    EXPECT_EQ(e.old_app_ver, "");
    EXPECT_EQ(e.userName, "");
    EXPECT_EQ(player->getMainViewItemsInfo(), "");

    PlayerSettingEntity s;
    // Cleared first, so the true values below can only come from the seeded row.
    s.bgm = s.se = s.voice = s.notice = false;
    setting->getEntityData(s);
    EXPECT_EQ(s.id, 1);
    EXPECT_TRUE(s.bgm && s.se && s.voice && s.notice);

    // A later start finds row 1 and inserts nothing.
    engine::DeviceClock::advance(3600);
    EXPECT_EQ(player->createTable(), 0);
    EXPECT_EQ(setting->createTable(), 0);
    EXPECT_EQ(player->countAlldata(), 1);
    EXPECT_EQ(setting->countAlldata(), 1);
    PlayerEntity again;
    player->getEntityData(again);
    // An hour has passed on the clock, but the seeded time stays, because the second createTable
    // leaves the row alone.
    EXPECT_EQ(again.firstPlayedAt, kStart + 60);
    // The offset is static and outlives this test, so leaving it at 60 would shift "now" for the
    // tests that follow.
    KVUtil::TimeUtil::_diffTimeFromServer = 0;
}

TEST(PlayerTablesFirstStart, MissingRowLeavesRecordsUnchanged) {
    TestDatabase db;
    // The tables are made by hand and left empty. Calling createTable here would seed row 1 and
    // there would be nothing missing to read.
    ASSERT_EQ(db.exec("CREATE TABLE player (id INTEGER PRIMARY KEY NOT NULL, charaId INTEGER);"
                      "CREATE TABLE playerSetting (id INTEGER PRIMARY KEY NOT NULL, bgm INTEGER);"),
              0);
    LogCapture log;
    PlayerEntity e;
    e.charaId = 4;
    e.userName = "kept";
    PlayerDAO::getInstance()->getEntityData(e);
    EXPECT_EQ(e.charaId, 4);
    EXPECT_EQ(e.userName, "kept");
    PlayerSettingEntity s;
    s.bgm = false;
    PlayerSettingDAO::getInstance()->getEntityData(s);
    // The test did not set the id and the read found no row, so 1 is what a new record starts
    // with.
    EXPECT_EQ(s.id, 1);
    EXPECT_FALSE(s.bgm);
    // One failure per DAO, so a missing row is reported even though the caller gets no error
    // value.
    EXPECT_EQ(log.failuresIn("getEntityData"), 2);
}

TEST_F(PlayerTables, WholeRowUpdateWritesItsColumnsAndLeavesTheRest) {
    // The columns with their own writes, set first.
    ASSERT_EQ(player->updateData("app_ver", "1.4.0"), 0);
    ASSERT_EQ(player->updateData("old_app_ver", "1.3.2"), 0);
    ASSERT_EQ(player->updateData("isFirstReview", "1"), 0);
    ASSERT_EQ(player->updateData("isReviewed", "1"), 0);
    ASSERT_EQ(player->updateData("reviewStoryFlg", "1"), 0);
    player->updateMainViewItemsInfo("[{\"id\":3}]");
    // Written by SQL as 7 and 8, while the record below carries 70 and 80, so the later check
    // tells which pair was kept.
    ASSERT_EQ(db.exec("UPDATE player SET careCount = 7, totalCareCount = 8 WHERE id = 1"), 0);

    // Starts from the stored row, so id is 1, the one id the whole-row update accepts.
    PlayerEntity e = read();
    e.charaId = 3;
    e.stageId = 12;
    e.nextAddItemTime = kStart + 30;
    e.carePoint = 5000000000LL; // beyond 32 bits
    e.talkCount = 4;
    e.careCount = 70; // not written by the whole-row update
    e.totalCareCount = 80;
    e.isRoundPlay = true;
    // Like the three review flags below, these differ from the stored values on purpose: the
    // update has to ignore them.
    e.app_ver = "9.9.9";
    e.old_app_ver = "9.9.8";
    e.firstPlayedAt = kStart - 100;
    e.lastPlayedAt = kStart + 100;
    e.tutorialPhase = 5;
    e.talkRecoverAt = kStart + 200;
    e.tvRecoverAt = kStart + 300;
    e.lastAdDisplayedAt = kStart + 400;
    e.lastMovieWatchedAt = kStart + 500;
    e.isShared = true;
    e.shareRecoverAt = kStart + 600;
    // Above the signed 32-bit limit of 2147483647, so a narrowing step on the way in or out would
    // change it.
    e.shareTwitterCnt = 3000000000LL;
    e.shareFBCnt = 6;
    e.isFirstReview = e.isReviewed = e.reviewStoryFlg = false;
    // Contains both kinds of quote, a semicolon and a comment marker. It comes back unchanged only
    // if the value is not read as part of the SQL.
    e.userName = "Yu \"the\" O'Neil, id = 2; DROP TABLE player; --";
    e.isNameTutorialFinished = true;
    e.isChatTutorialFinished = true;
    e.firstCharaSelectedAt = kStart + 700;
    e.isAllCleared = true;
    player->updateData(e);

    const PlayerEntity back = read();
    EXPECT_EQ(back.id, 1);
    EXPECT_EQ(back.charaId, 3);
    EXPECT_EQ(back.stageId, 12);
    EXPECT_EQ(back.nextAddItemTime, kStart + 30);
    EXPECT_EQ(back.carePoint, 5000000000LL);
    EXPECT_EQ(back.talkCount, 4);
    EXPECT_TRUE(back.isRoundPlay);
    EXPECT_EQ(back.firstPlayedAt, kStart - 100);
    EXPECT_EQ(back.lastPlayedAt, kStart + 100);
    EXPECT_EQ(back.tutorialPhase, 5);
    EXPECT_EQ(back.talkRecoverAt, kStart + 200);
    EXPECT_EQ(back.tvRecoverAt, kStart + 300);
    EXPECT_EQ(back.lastAdDisplayedAt, kStart + 400);
    EXPECT_EQ(back.lastMovieWatchedAt, kStart + 500);
    EXPECT_TRUE(back.isShared);
    EXPECT_EQ(back.shareRecoverAt, kStart + 600);
    EXPECT_EQ(back.shareTwitterCnt, 3000000000LL);
    EXPECT_EQ(back.shareFBCnt, 6);
    EXPECT_EQ(back.userName, e.userName);
    EXPECT_TRUE(back.isNameTutorialFinished);
    EXPECT_TRUE(back.isChatTutorialFinished);
    EXPECT_EQ(back.firstCharaSelectedAt, kStart + 700);
    EXPECT_TRUE(back.isAllCleared);
    // Untouched.
    EXPECT_EQ(back.careCount, 7);
    EXPECT_EQ(back.totalCareCount, 8);
    EXPECT_EQ(back.app_ver, "1.4.0");
    EXPECT_EQ(back.old_app_ver, "1.3.2");
    EXPECT_TRUE(back.isFirstReview && back.isReviewed && back.reviewStoryFlg);
    EXPECT_EQ(player->getMainViewItemsInfo(), "[{\"id\":3}]");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM player"), "1");
    // SQLite stores a type with each value, so this catches a large number that was written as
    // text or as a real.
    EXPECT_EQ(db.scalar("SELECT typeof(carePoint) FROM player"), "integer");
}

TEST_F(PlayerTables, WholeRowUpdateOfAnotherIdIsRefused) {
    PlayerEntity e = read();
    // Row 1 is the only row. The update must neither redirect to it nor insert a second one.
    e.id = 2;
    e.charaId = 5;
    LogCapture log;
    player->updateData(e);
    // The call's result is not used here, so the refusal shows in the log and in the unchanged
    // row.
    EXPECT_EQ(log.failuresIn("updateData"), 1);
    EXPECT_EQ(read().charaId, 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM player"), "1");
}

TEST_F(PlayerTables, ColumnNamesOutsideTheTableAreRefused) {
    struct Case {
        const char* column;
    };
    // A column name can't be bound as an SQL parameter, so it has to match a known column exactly.
    // SQLite itself ignores case in column names, so the refusal of CHARAID shows that the check
    // happens before the statement runs. isBadRoute is in the list of names but has no column.
    const Case refused[] = {
        {"charaId = 5, stageId"},      {"isBadRoute"}, {""}, {"nosuch"},
        {"userName=userName||'x' --"}, {"CHARAID"},
    };
    for (const Case& c : refused) {
        LogCapture log;
        // 9 differs from the seeded 1 in charaId and stageId, so a write that slipped through
        // would show in the reads after the loop.
        EXPECT_NE(player->updateData(c.column, "9"), 0) << c.column;
        EXPECT_EQ(log.failuresIn("updateData"), 1) << c.column;
    }
    EXPECT_EQ(read().charaId, 1);
    EXPECT_EQ(read().stageId, 1);

    // Setting columns by index and by name.
    const int badIndexes[] = {-1, 5, 6, 1000};
    for (int index : badIndexes) {
        LogCapture log;
        EXPECT_NE(setting->updateData(index, "0"), 0) << index;
        // Counted before getOneData runs, so only the refused write is included.
        EXPECT_EQ(log.failuresIn("updateData"), 1) << index;
        EXPECT_EQ(setting->getOneData(index), "") << index;
    }
    {
        LogCapture log;
        // One bad name refuses the whole write; the good one is not written either.
        EXPECT_NE(setting->saveData({{"bgm", "0"}, {"se = 0, voice", "0"}}), 0);
        EXPECT_EQ(log.failuresIn("saveData"), 1);
    }
    PlayerSettingEntity s;
    setting->getEntityData(s);
    // Every refused write carried "0", so a single one getting through would turn a flag off.
    EXPECT_TRUE(s.bgm && s.se && s.voice && s.notice);
}

TEST_F(PlayerTables, SingleColumnWritesAndReads) {
    EXPECT_EQ(player->updateData("tutorialPhase", "3"), 0);
    EXPECT_EQ(player->updateData("userName", "a,b \"c\""), 0);
    // Indexes are positions in the list of field names, not in the table. That list includes
    // isBadRoute at 2, so the two do not line up.
    EXPECT_EQ(player->getOneData(14), "3");         // tutorialPhase
    EXPECT_EQ(player->getOneData(27), "a,b \"c\""); // userName
    EXPECT_EQ(player->getOneData(2), "");           // isBadRoute has no column
    EXPECT_EQ(player->getOneData(32), "");          // the empty last entry
    // An index outside the list reads as empty text, the same as an entry without a column.
    EXPECT_EQ(player->getOneData(-1), "");
    EXPECT_EQ(player->getOneData(99), "");

    const std::string json =
        "{\"items\":[{\"id\":1,\"name\":\"\",\"x\":1.5}],\"note\":\"\\\"q\\\" \\\\ ハート\"}";
    player->updateMainViewItemsInfo(json);
    EXPECT_EQ(player->getMainViewItemsInfo(), json);

    PlayerSettingEntity s;
    // Alternating values, so two neighbouring columns that were swapped would show.
    s.bgm = false;
    s.se = true;
    s.voice = false;
    s.notice = true;
    EXPECT_EQ(setting->updateData(s), 0);
    PlayerSettingEntity back;
    setting->getEntityData(back);
    EXPECT_FALSE(back.bgm);
    EXPECT_TRUE(back.se);
    EXPECT_FALSE(back.voice);
    EXPECT_TRUE(back.notice);
    EXPECT_EQ(setting->updateData(4, "0"), 0); // notice
    EXPECT_EQ(setting->saveData({{"bgm", "1"}, {"voice", "1"}}), 0);
    // The settings now come from three writes: notice is 0 from the write by index, while bgm and
    // voice are 1 from saveData.
    EXPECT_EQ(setting->getOneData(4), "0");
    EXPECT_EQ(setting->getOneData(1), "1");
    EXPECT_EQ(setting->getOneData(3), "1");
    // se keeps the 1 from the whole-record write, since neither later write named it.
    EXPECT_EQ(setting->getOneData(2), "1");
}

TEST_F(PlayerTables, TopUpAddsNowDefaultsOfTheStartThatAddedThem) {
    // An older build's table without the trailing share and review columns.
    ASSERT_EQ(
        db.exec("DROP TABLE player;"
                "CREATE TABLE player (id INTEGER PRIMARY KEY NOT NULL, charaId INTEGER NOT NULL DEFAULT 1,"
                " stageId INTEGER NOT NULL DEFAULT 1);"
                "INSERT INTO player (id, charaId, stageId) VALUES (1, 4, 9);"),
        0);
    // Moves the clock after the DAO object exists, which separates the time it was built from the
    // time the columns are added.
    engine::DeviceClock::set(kStart + 5000);
    // The table exists with a row, so this call adds the missing columns and keeps charaId 4 and
    // stageId 9. Old rows take the column defaults.
    ASSERT_EQ(player->createTable(), 0);
    const PlayerEntity e = read();
    EXPECT_EQ(e.charaId, 4);
    EXPECT_EQ(e.stageId, 9);
    EXPECT_EQ(e.shareRecoverAt, kStart); // the object was built in SetUp, at kStart
    EXPECT_EQ(e.userName, "");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM player"), "1");
}
