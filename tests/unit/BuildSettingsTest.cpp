/*
 * Loads settings from a file and from text into the shared BuildSettings object, then checks typed
 * reads, defaults and that a failed load leaves earlier values alone.
 */
#include "Utils/BuildSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(BuildSettings, ReadsStringsAndNumbersFromFile) {
    TempDir dir;
    std::ofstream(dir.path() + "s.json") << R"({"databaseKey":"abcdefghijkl","archiveScrambleByte":165,
        "httpTotalTimeout":"30","flag":true})";
    auto* s = BuildSettings::getInstance();
    ASSERT_TRUE(s->loadFile(dir.path() + "s.json"));
    EXPECT_EQ(s->getString(BuildSettings::kDatabaseKey), "abcdefghijkl");
    EXPECT_EQ(s->getInt(BuildSettings::kArchiveScrambleByte), 165);
    // This number is a quoted string in the file, while the scramble byte above is a plain one;
    // both read as integers.
    EXPECT_EQ(s->getInt(BuildSettings::kHttpTotalTimeout), 30);
    EXPECT_EQ(s->getString("flag"), "true");
    EXPECT_EQ(s->getInt("absent", -3), -3);
}

TEST(BuildSettings, BadFileKeepsValuesAndNeverLogsTheText) {
    auto* s = BuildSettings::getInstance();
    s->set(BuildSettings::kDatabaseKey, "keepThisKey1");
    LogCapture capture;
    // The text breaks after a complete pair, so storing values while parsing would already have
    // replaced the key.
    EXPECT_FALSE(s->loadText(R"({"databaseKey":"secretSecret" oops)"));
    EXPECT_FALSE(s->loadFile("/nonexistent/settings.json"));
    EXPECT_EQ(s->getString(BuildSettings::kDatabaseKey), "keepThisKey1");
    EXPECT_FALSE(capture.contains("secretSecret"));
    EXPECT_EQ(capture.count("settings"), 2);
}
