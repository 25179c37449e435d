/*
 * Tests sqliteBatch, which holds one connection and one transaction open across several sqliteDAO
 * calls so that two tables are replaced together or not at all. begin() opens the transaction,
 * connection() supplies the handle for the DAO overloads that take one, and commit(), rollback()
 * or the end of the batch's life closes it. Results are read through the DAOs' own calls after the
 * batch has ended.
 */
#include "DataModel/DAO/sqliteBatch.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Both tables start with one row, (1, "old") in a and 7 in b. That is the state a failed batch has
// to bring back.
class sqliteBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
        // The handles were made before the writable path was set.
        a.setDBPath(dir.path() + "lirra.db");
        b.setDBPath(dir.path() + "lirra.db");
        a.initParam("a", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
        b.initParam("b", {{"id"}, {"INTEGER PRIMARY KEY NOT NULL"}});
        ASSERT_EQ(a.createTable(), 0);
        ASSERT_EQ(b.createTable(), 0);
        ASSERT_EQ(a.insertParseData({{"1", "old"}}), 0);
        ASSERT_EQ(b.insertParseData({{"7"}}), 0);
    }

    // Drops, recreates and fills both tables on the batch's connection; b gets the given rows.
    bool replaceBoth(sqliteBatch& batch, const std::vector<std::vector<std::string>>& bRows) {
        // All six steps take this handle, which puts them in the batch's transaction.
        sqlite3* db = batch.connection();
        // The new declaration has a third column, so a rollback has to undo a changed table layout
        // as well as changed rows.
        a.initParam("a", {{"id", "name", "extra"},
                          {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "REAL NOT NULL"}});
        b.initParam("b", {{"id"}, {"INTEGER PRIMARY KEY NOT NULL"}});
        // The chain stops at the first failure. Table a is finished before b is touched, so a bad
        // row for b fails at a point where a has already been replaced inside the transaction.
        return a.dropTable(db) == 0 && a.createTable(db) == 0 &&
               a.insertParseData(db, {{"2", "new", "0.5"}}) == 0 && b.dropTable(db) == 0 &&
               b.createTable(db) == 0 && b.insertParseData(db, bRows) == 0;
    }

    // Renders layout and content in one string: "1:old;" for the original table, "2:new:0.5;" once
    // the extra column exists.
    std::string aNames() {
        std::string s;
        for (const auto& row : a.getAllData()) {
            s +=
                row.at("id") + ":" + row.at("name") + (row.count("extra") ? ":" + row.at("extra") : "") + ";";
        }
        return s;
    }

    TempDir dir;
    sqliteDAO a, b;
};

} // namespace

TEST_F(sqliteBatchTest, CommitReplacesBothTablesTogether) {
    sqliteBatch batch(a.getDBPath());
    ASSERT_EQ(batch.begin(), 0);
    ASSERT_TRUE(replaceBoth(batch, {{"8"}, {"9"}}));
    ASSERT_EQ(batch.commit(), 0);
    // A successful commit also closes the batch's connection.
    EXPECT_EQ(batch.connection(), nullptr);
    EXPECT_EQ(aNames(), "2:new:0.5;");
    EXPECT_EQ(b.countAlldata(), 2);
}

TEST_F(sqliteBatchTest, AFailureInTheSecondTableKeepsTheFirstAsWell) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> bRows;
        // True marks the case in which replaceBoth is expected to succeed; the batch then goes out
        // of scope without a commit.
        bool commitAnyway;
    };
    const Case cases[] = {
        {"duplicate key", {{"8"}, {"8"}}, false},
        {"row with too many values", {{"8", "9"}}, false},
        {"row with no value", {{}}, false},
        {"batch ended without commit", {{"8"}}, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        {
            // Lives in the inner scope so that its destructor has ended the transaction before the
            // tables are read below.
            sqliteBatch batch(a.getDBPath());
            ASSERT_EQ(batch.begin(), 0);
            const bool ok = replaceBoth(batch, c.bRows);
            EXPECT_EQ(ok, c.commitAnyway) << c.what;
            if (!c.commitAnyway) {
                EXPECT_GE(log.failuresIn("insertParseData"), 1) << c.what;
            }
        }
        // replaceBoth declared three columns on this handle, so the two-column declaration is
        // restored before the old table is read.
        a.initParam("a", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
        EXPECT_EQ(aNames(), "1:old;") << c.what;
        EXPECT_EQ(b.getOneDataById(7, "id"), "7") << c.what;
        EXPECT_EQ(b.countAlldata(), 1) << c.what;
    }
}

TEST_F(sqliteBatchTest, RefusesHostileNamesOnTheConnection) {
    sqliteBatch batch(a.getDBPath());
    ASSERT_EQ(batch.begin(), 0);
    sqliteDAO evil;
    evil.setDBPath(a.getDBPath());
    LogCapture log;
    evil.initParam("a; DROP TABLE b", {{"id"}, {"INTEGER NOT NULL"}});
    EXPECT_NE(evil.dropTable(batch.connection()), 0);
    EXPECT_NE(evil.createTable(batch.connection()), 0);
    evil.initParam("c", {{"id"}, {"INTEGER); DROP TABLE b; --"}});
    EXPECT_NE(evil.createTable(batch.connection()), 0);
    // The refused statements must not spoil the open transaction: it still commits, and b keeps
    // its single row.
    ASSERT_EQ(batch.commit(), 0);
    EXPECT_EQ(b.countAlldata(), 1);
}

TEST_F(sqliteBatchTest, BeginFailsWithoutTheKeyOrWhileAnotherWriterHoldsTheLock) {
    sqliteBatch first(a.getDBPath());
    ASSERT_EQ(first.begin(), 0);
    sqliteBatch second(a.getDBPath());
    // The lock is taken by begin() itself, so a second writer learns of the conflict there and not
    // halfway through its work.
    EXPECT_EQ(second.begin(), SQLITE_BUSY);
    EXPECT_EQ(second.connection(), nullptr);
    // Releases the lock, so the failure below can be put down to the empty key.
    first.rollback();

    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "");
    sqliteBatch unkeyed(a.getDBPath());
    EXPECT_NE(unkeyed.begin(), 0);
    EXPECT_EQ(unkeyed.connection(), nullptr);
}
