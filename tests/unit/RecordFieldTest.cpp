/*
 * Checks how RecordField turns the text columns of a row into numbers, ids, flags and unlock
 * fields. The tests build each Record by hand as column and text pairs, so they need no database.
 * Two of them walk a table of texts and print the failing text, while the third reads a column the
 * row does not have.
 */
#include "DataModel/DAO/RecordField.h"
#include "DataModel/DAO/CommonUnlockEntity.h"

#include <gtest/gtest.h>

#include <cstdint>

// Master values are downloaded text: every malformed form must read as a number without crashing.
TEST(RecordField, MalformedNumbersReadAsTheirLeadingDigitsOrZero) {
    struct Case {
        const char* text;
        int32_t int32;
        int64_t int64;
        double real;
    };
    // Integers outside the target range clamp: "3000000000" gives INT32_MAX but fits in int64. A
    // double that would not be finite reads as 0, so "1e999" gives 0.0 even though its integer
    // readings stop at the "e" and give 1.
    const Case cases[] = {
        {"", 0, 0, 0.0},
        {"abc", 0, 0, 0.0},
        {"12abc", 12, 12, 12.0},
        {" 7", 7, 7, 7.0},
        {"-1", -1, -1, -1.0},
        {"0.5", 0, 0, 0.5},
        {"R.A", 0, 0, 0.0},
        {"3000000000", INT32_MAX, 3000000000LL, 3e9},
        {"-3000000000", INT32_MIN, -3000000000LL, -3e9},
        {"99999999999999999999", INT32_MAX, INT64_MAX, 1e20},
        {"nan", 0, 0, 0.0},
        {"inf", 0, 0, 0.0},
        {"1e999", 1, 1, 0.0},
    };
    for (const Case& c : cases) {
        const sqliteDAO::Record row = {{"v", c.text}};
        EXPECT_EQ(RecordField::toInt32(row, "v"), c.int32) << c.text;
        EXPECT_EQ(RecordField::toInt64(row, "v"), c.int64) << c.text;
        EXPECT_DOUBLE_EQ(RecordField::toDouble(row, "v"), c.real) << c.text;
    }
}

TEST(RecordField, MissingColumnsReadAsEmptyText) {
    const sqliteDAO::Record row = {{"other", "5"}};
    EXPECT_EQ(RecordField::text(row, "v"), "");
    EXPECT_EQ(RecordField::toInt32(row, "v"), 0);
    // An absent id reads as -1, not 0 as plain integers do.
    EXPECT_EQ(RecordField::toId(row, "v"), -1);
    EXPECT_FLOAT_EQ(RecordField::toFloat(row, "v"), 0.0f);
    EXPECT_FALSE(RecordField::toFlag(row, "v"));
    EXPECT_FALSE(RecordField::toOnOff(row, "v"));

    CommonUnlockEntity unlock;
    unlock.unlock_DOW = "月";
    RecordField::readUnlock({{"unlock_SDate", "2017/*/1"}}, unlock);
    EXPECT_EQ(unlock.unlock_SDate, "2017/*/1");
    EXPECT_EQ(unlock.unlock_DOW, ""); // a missing column overwrites with the empty text
}

TEST(RecordField, FlagsAndOnOffDiffer) {
    struct Case {
        const char* text;
        bool flag;
        bool onOff;
    };
    // toFlag goes by the number, so "on" counts as 0 and is false. toOnOff also accepts "on" in
    // either letter case, but no other word such as "yes".
    const Case cases[] = {{"1", true, true},   {"2", true, true},   {"0", false, false},
                          {"on", false, true}, {"oN", false, true}, {"yes", false, false}};
    for (const Case& c : cases) {
        const sqliteDAO::Record row = {{"v", c.text}};
        EXPECT_EQ(RecordField::toFlag(row, "v"), c.flag) << c.text;
        EXPECT_EQ(RecordField::toOnOff(row, "v"), c.onOff) << c.text;
    }
}
