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
