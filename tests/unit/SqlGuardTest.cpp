/*
 * Checks the guard that decides which text may become part of an SQL statement as a table name, a
 * column name, a column type or a list of column names. Such parts cannot be bound as statement
 * parameters, so the guard accepts a narrow form and refuses the rest. Tables of accepted and
 * refused texts pin down that form.
 */
#include "DataModel/DAO/SqlGuard.h"

#include <gtest/gtest.h>

TEST(SqlGuard, IdentifiersAreLettersDigitsAndUnderscoresOnly) {
    struct Case {
        const char* text;
        bool ok;
    };
    // A digit may follow but not lead, and letters outside ASCII are refused, as are names already
    // in quotes or brackets.
    const Case cases[] = {
        {"player", true},
        {"chatLongTalk_detail", true},
        {"_x1", true},
        {"clearedType_1", true},
        {"", false},
        {"1abc", false},
        {"a b", false},
        {"a-b", false},
        {"a;b", false},
        {"a'b", false},
        {"\"a\"", false},
        {"[a]", false},
        {"a\nb", false},
        {"t--", false},
        {"na\xc3\xafve", false},
        {"a.b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqlGuard::isIdentifier(c.text), c.ok) << c.text;
    }
    // The explicit length keeps the zero byte and the "c" after it. A check that stopped at the
    // zero byte would see only "ab" and accept it.
    EXPECT_FALSE(SqlGuard::isIdentifier(std::string("ab\0c", 4)));
}

TEST(SqlGuard, ColumnTypesArePlainWordsWithOneSimpleDefault) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Keywords match in either letter case, and only spaces may separate words. One DEFAULT is
    // allowed, with a plain number or a quoted text that has no quote inside; an empty type
    // passes.
    const Case cases[] = {
        // Every type text the tables declare.
        {"INTEGER PRIMARY KEY NOT NULL", true},
        {"INTEGER NOT NULL DEFAULT 0", true},
        {"INTEGER NOT NULL DEFAULT 1", true},
        {"TEXT NOT NULL DEFAULT ''", true},
        {"TEXT NOT NULL DEFAULT 0", true},
        {"REAL NOT NULL DEFAULT 0", true},
        {"INTEGER DEFAULT 1766800000", true},
        {"INTEGER", true},
        {"TEXT NOT NULL", true},
        {"REAL NOT NULL", true},
        {"", true},
        {"integer not null default -1.5", true},
        {"TEXT DEFAULT 'none'", true},
        // Anything that could end the column definition or add a clause.
        {"TEXT); DROP TABLE player; --", false},
        {"TEXT DEFAULT 'a'); DROP TABLE player; --'", false},
        {"TEXT DEFAULT 'it''s'", false},
        {"TEXT DEFAULT 'a", false},
        {"TEXT DEFAULT", false},
        {"TEXT DEFAULT 1 DEFAULT 2", false},
        {"TEXT DEFAULT (1)", false},
        {"TEXT DEFAULT x", false},
        {"TEXT DEFAULT 1e5", false},
        {"TEXT DEFAULT -", false},
        {"TEXT CHECK(1)", false},
        {"INTEGER REFERENCES player", false},
        {"TEXT COLLATE NOCASE", false},
        {"TEXT AS (1)", false},
        {"TEXT /* note */", false},
        {"TEXT -- note", false},
        {"TEXT\nNOT NULL", false},
        {"TEXT\tNOT NULL", false},
        {"TEXT,", false},
        {"TEXT;", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqlGuard::isColumnType(c.text), c.ok) << c.text;
    }
    // The 17 characters include the closing quote after the zero byte, so only that byte makes the
    // text unacceptable.
    EXPECT_FALSE(SqlGuard::isColumnType(std::string("TEXT DEFAULT 'a\0'", 17)));
}

TEST(SqlGuard, IdentifierListsSplitAtCommasAndTrim) {
    std::vector<std::string> names;
    // Unlike in column types, a tab is accepted here as space around a name.
    ASSERT_TRUE(SqlGuard::isIdentifierList("id, name ,\tjson", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "json"}));
    for (const char* bad : {"", "id,", ",id", "id,,name", "id) VALUES (1); --", "id name", "id, 'x'"}) {
        // The output list may be left out when only the verdict is wanted.
        EXPECT_FALSE(SqlGuard::isIdentifierList(bad)) << bad;
    }
}
