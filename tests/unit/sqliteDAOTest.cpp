#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(sqliteDAO, CreatesInsertsAndReadsBack) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
    sqliteDAO dao;
    dao.initParam("t", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}});
    ASSERT_EQ(dao.createTable(), 0);
    long long rowId = -1;
    ASSERT_EQ(dao.insertDataBySentence("id, name", {"3", "it's, DROP TABLE t;"}, rowId), 0);
    EXPECT_EQ(rowId, 3);
    EXPECT_EQ(dao.getOneDataById(3, "name"), "it's, DROP TABLE t;");
}

TEST(sqliteDAO, InsertsTheRowsOfAPropertyList) {
    TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
    sqliteDAO dao;
    dao.initParam("t", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}});
    ASSERT_EQ(dao.createTable(), 0);
    // Row 2 has an extra value beyond the table's columns: it is cut off, the row still goes in.
    const std::string plist = R"(<plist version="1.0"><dict>
        <key>dataNum</key><string>2</string>
        <key>dict</key><dict>
            <key>data1</key><array><string>1</string><string>あい</string></array>
            <key>data2</key><array><string>2</string><string>b</string><string>extra</string></array>
        </dict></dict></plist>)";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(plist, dir.path() + "t.plist"));
    dao.insertFromPlist(dir.path() + "t.plist");
    EXPECT_EQ(dao.getOneDataById(1, "name"), "あい");
    EXPECT_EQ(dao.getOneDataById(2, "name"), "b");
    EXPECT_EQ(dao.getAllData().size(), 2u);
}
