/*
 * Feeds small talk documents to ParseCenter::dataParse and checks the cells found in getDataMap,
 * without a database. One group varies a single cell through withCell and reads it back with
 * cellOf; another varies white space, skipped values, nesting and the document's end. A refused
 * document must leave the data map empty and log its reason. Each case has its own ParseCenter, so
 * nothing read for one can show up in the next.
 */
#include "Data/ParseCenter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

// The document reader in front of the import: cells come straight out of the buffer, so these pin the
// JSON details that the table-level tests in MasterImportTest don't reach.

namespace {

// A talk table that has its structure and no rows. It is part of each document here because the
// import refuses one that lacks a table of the kind.
const char* const kTalk =
    "\"talk\":[{\"num\":1,\"key_0\":\"talkId\"},{\"num\":1,\"key_0\":\"INTEGER NOT NULL\"}]";

// A talk document whose talk_detail has the columns id and word and one row {key_0: 1, key_1: cell}.
std::string withCell(const std::string& cell) {
    // The cell is inserted raw, so it may be malformed or bring further keys along:
    // "w","key_9":[[]] adds a skipped key to the row.
    return std::string("{\"gameMaster\":{") + kTalk +
           ",\"talk_detail\":[{\"num\":2,\"key_0\":\"id\",\"key_1\":\"word\"},"
           "{\"num\":2,\"key_0\":\"INTEGER PRIMARY KEY NOT NULL\",\"key_1\":\"TEXT NOT NULL\"},"
           "{\"key_0\":1,\"key_1\":" +
           cell + "}]}}";
}

// Parses exactly the bytes of json from a buffer of that size, so a read past the end is a sanitizer fault.
bool parse(ParseCenter& parser, const std::string& json, size_t length) {
    // The copy has no terminating zero, as std::string::copy doesn't write one, so the parser has
    // to stop by the length it is given.
    std::unique_ptr<char[]> buffer(new char[length]);
    json.copy(buffer.get(), length);
    return parser.dataParse(buffer.get(), static_cast<int>(length));
}

bool parse(ParseCenter& parser, const std::string& json) {
    return parse(parser, json, json.size());
}

std::string cellOf(const ParseCenter& parser) {
    // Rows are stored under the table name with "Detail" appended, hence talk_detailDetail. Unless
    // there is exactly one row of two cells the result is a text that no case expects, so a wrong
    // shape fails the comparison instead of indexing out of range.
    auto detail = parser.getDataMap().find("talk_detailDetail");
    if (detail == parser.getDataMap().end() || detail->second.size() != 1 || detail->second[0].size() != 2) {
        return "<no row>";
    }
    return detail->second[0][1];
}

} // namespace

TEST(ParseCenter, CellsDecodeEscapesAndFormatNumbers) {
    struct Case {
        const char* cell;
        std::string text;
    };
    const Case cases[] = {
        {"\"plain\"", "plain"},
        {"\"\"", ""},
        {"\"おはよう\"", "おはよう"},
        {"\"a\\\"b\\\\c\\/d\"", "a\"b\\c/d"},
        {"\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t"},
        {"\"x\\ny\"", "x\ny"},
        {"\"\\u0041\\u00e9\\u3042\"", "A\xc3\xa9\xe3\x81\x82"},
        {"\"\\u00E9\\u07FF\\u0800\\uFFFF\"", "\xc3\xa9\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
        {"\"\\uD83D\\uDE00\"", "\xf0\x9f\x98\x80"},
        {"\"\\ud83d\\ude00!\"", "\xf0\x9f\x98\x80!"},
        {"\"\\uDBFF\\uDFFF\"", "\xf4\x8f\xbf\xbf"},
        {"\"a\\u0000b\"", std::string("a\0b", 3)},
        {"7", "7.000000"},
        {"0", "0.000000"},
        {"-0", "-0.000000"},
        {"-12", "-12.000000"},
        {"2.5", "2.500000"},
        {"0.0000001", "0.000000"},
        {"1e2", "100.000000"},
        {"1E+2", "100.000000"},
        {"2.5e-1", "0.250000"},
        {"-1.5E3", "-1500.000000"},
        {"0e0", "0.000000"},
        {"123456789012345", "123456789012345.000000"},
        {"1234567890123456789", "1234567890123456768.000000"},
        {"1e999", "inf"},
        {"-1e999", "-inf"},
    };
    for (const Case& c : cases) {
        ParseCenter parser(kMasterTypeTalk);
        EXPECT_TRUE(parse(parser, withCell(c.cell))) << c.cell;
        // Numbers pass through a double and are printed with six decimals. 1234567890123456789
        // therefore ends in 768, the nearest double, 0.0000001 prints as zero, and 1e999 overflows
        // to inf but is still accepted.
        EXPECT_EQ(cellOf(parser), c.text) << c.cell;
    }
}

TEST(ParseCenter, MalformedCellsFailTheWholeDocument) {
    struct Case {
        const char* cell;
        const char* log;
    };
    // Several of these numbers, such as 01, .5, +1, 0x10 and NaN, are accepted by strtod, so the
    // JSON grammar must be checked separately from the conversion. In "\" the closing quote is
    // escaped and the string runs on to the end of the buffer. The last three cells are valid JSON
    // of an unsuitable type, which is why their message names the row and table.
    const Case cases[] = {
        {"\"\\uD83D\"", "syntax error"},        // high surrogate alone
        {"\"\\uDE00\"", "syntax error"},        // low surrogate alone
        {"\"\\uD83Dx\"", "syntax error"},       // high surrogate then text
        {"\"\\uD83D\\u0041\"", "syntax error"}, // high surrogate then no low one
        {"\"\\uD83D\\uD83D\"", "syntax error"},
        {"\"\\u12\"", "syntax error"},
        {"\"\\u12G4\"", "syntax error"},
        {"\"\\x41\"", "syntax error"},
        {"\"\\\"", "syntax error"},
        {"\"tab\there\"", "syntax error"},
        {"\"new\nline\"", "syntax error"},
        {"\"open", "syntax error"},
        {"01", "syntax error"},
        {"1.", "syntax error"},
        {".5", "syntax error"},
        {"+1", "syntax error"},
        {"-", "syntax error"},
        {"--1", "syntax error"},
        {"1e", "syntax error"},
        {"1e+", "syntax error"},
        {"1.5.2", "syntax error"},
        {"0x10", "syntax error"},
        {"Infinity", "syntax error"},
        {"NaN", "syntax error"},
        {"true", "a value in row 0 of talk_detail has the wrong type"},
        {"null", "a value in row 0 of talk_detail has the wrong type"},
        {"[\"a\"]", "a value in row 0 of talk_detail has the wrong type"},
    };
    for (const Case& c : cases) {
        ParseCenter parser(kMasterTypeTalk);
        LogCapture log;
        EXPECT_FALSE(parse(parser, withCell(c.cell))) << c.cell;
        // The structures ahead of the cell were read without fault, yet nothing of them may
        // remain.
        EXPECT_TRUE(parser.getDataMap().empty()) << c.cell;
        EXPECT_TRUE(log.contains(c.log)) << c.cell << "\n" << log.text();
    }
}

TEST(ParseCenter, DocumentsAreReadWholeAndNestingIsBounded) {
    // nested(3) gives [[[]]], balanced brackets, so that the depth is the sole reason for a
    // refusal.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string good = withCell("\"w\"");
    struct Case {
        const char* what;
        std::string json;
        bool ok;
        const char* log;
    };
    const Case cases[] = {
        {"white space between every token",
         " \r\n\t{ \"gameMaster\" :\n{ " + std::string(kTalk) +
             " , \"talk_detail\" : [ {\"num\":2,\"key_0\":\"id\",\"key_1\":\"word\"} ,\t"
             "{\"num\":2,\"key_0\":\"INTEGER NOT NULL\",\"key_1\":\"TEXT NOT NULL\"} ,\r\n"
             "{ \"key_1\" : \"w\" , \"key_0\" : 1 } ] } }\n ",
         true, ""},
        {"an escaped key names its column",
         std::string("{\"gameMaster\":{") + kTalk +
             ",\"talk_detail\":[{\"num\":2,\"key_0\":\"id\",\"key_1\":\"word\"},"
             "{\"num\":2,\"key_0\":\"INTEGER NOT NULL\",\"key_1\":\"TEXT NOT NULL\"},"
             "{\"key_0\":1,\"key\\u005f1\":\"w\"}]}}",
         true, ""},
        {"skipped values of every kind",
         "{\"x\":[{},[],\"s\\u00e9\",1.5e3,-0,true,false,null,{\"a\":[1,{\"b\":\"c\"}]}]," + good.substr(1),
         true, ""},
        {"nesting of 64 in a skipped key", "{\"x\":" + nested(64) + "," + good.substr(1), true, ""},
        {"nesting of 65 in a skipped key", "{\"x\":" + nested(65) + "," + good.substr(1), false,
         "nesting too deep"},
        {"nesting of 100000 in a skipped row key", withCell("\"w\",\"key_9\":" + nested(100000)), false,
         "nesting too deep"},
        {"nesting of 100000 in a structure element",
         "{\"gameMaster\":{\"talk\":[{\"num\":1,\"key_0\":\"id\",\"x\":" + nested(100000) + "}]}}", false,
         "nesting too deep"},
        {"text after the document", good + " {}", false, "syntax error"},
        {"a second document", good + good, false, "syntax error"},
        {"an empty document", " \n ", false, "syntax error"},
        {"a bare literal", "nul", false, "syntax error"},
        {"a misspelt literal in a skipped key", "{\"x\":ture," + good.substr(1), false, "syntax error"},
        {"a missing colon", "{\"gameMaster\" {}}", false, "syntax error"},
        {"a trailing comma", "{\"x\":[1,]," + good.substr(1), false, "syntax error"},
        {"an unquoted key", "{x:1," + good.substr(1), false, "syntax error"},
        {"the line of the fault", "{\n\"x\": 1,\n\"y\": ?oops\n}", false,
         "syntax error at line 3 near: ?oops"},
    };
    for (const Case& c : cases) {
        ParseCenter parser(kMasterTypeTalk);
        LogCapture log;
        EXPECT_EQ(parse(parser, c.json), c.ok) << c.what << "\n" << log.text();
        if (c.ok) {
            EXPECT_EQ(cellOf(parser), "w") << c.what;
        } else {
            EXPECT_TRUE(parser.getDataMap().empty()) << c.what;
            EXPECT_TRUE(log.contains(c.log)) << c.what << "\n" << log.text();
        }
    }
}

TEST(ParseCenter, EveryTruncationFailsCleanly) {
    // Escapes, a surrogate pair, numbers of every form and skipped nesting, cut after every byte.
    const std::string json = "{\"version\":[1,{\"a\":null}],\"gameMaster\":{" + std::string(kTalk) +
                             ",\"talk_detail\":[{\"num\":2,\"key_0\":\"id\",\"key_1\":\"word\"},"
                             "{\"num\":2,\"key_0\":\"INTEGER NOT NULL\",\"key_1\":\"TEXT NOT NULL\"},"
                             "{\"key_0\":-1.5e+2,\"key_1\":\"\\\"\\u00e9\\uD83D\\uDE00\\n\",\"x\":true},"
                             "{\"key_0\":0,\"key_1\":12}]}}";
    // The full document must parse first; otherwise the failures below would say nothing about the
    // cuts.
    ParseCenter whole(kMasterTypeTalk);
    ASSERT_TRUE(parse(whole, json));
    ASSERT_EQ(whole.getDataMap().at("talk_detailDetail").size(), 2u);
    // The escaped quote, the two-byte letter, the surrogate pair and the line break all arrive
    // decoded. The key x in the same row belongs to no column and is skipped.
    EXPECT_EQ(whole.getDataMap().at("talk_detailDetail")[0][1], "\"\xc3\xa9\xf0\x9f\x98\x80\n");
    // One capture spans the whole loop, so that the messages can be counted at the end.
    LogCapture log;
    // The document closes with its outermost brace, so every shorter prefix is incomplete and has
    // to be refused.
    for (size_t length = 1; length < json.size(); ++length) {
        ParseCenter parser(kMasterTypeTalk);
        EXPECT_FALSE(parse(parser, json, length)) << length;
        EXPECT_TRUE(parser.getDataMap().empty()) << length;
    }
    // One message for each of the size - 1 prefixes: a cut that was reported twice, or for another
    // reason, would change the count.
    EXPECT_EQ(log.count("syntax error"), static_cast<int>(json.size()) - 1);
}
