/*
 * Builds whole master documents as JSON text, runs them through MasterImport::importJson and
 * compares what SQLite then holds, read back as text. The free helpers assemble a document from
 * column names, declared types and raw row values, and the fixture sets the writable path and
 * database key before a test imports anything. Faulty documents are checked twice: for the log
 * text they cause and for both tables staying as importGood left them. The ParseCenter tests at
 * the end need no database and look at the table list of each kind and at the conversion of a
 * single row.
 */
#include "Data/MasterImport.h"
#include "Data/ParseCenter.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

typedef std::vector<std::string> Texts;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// {"a","b"} gives {"num":2,"key_0":"a","key_1":"b"}. Since num comes from the list size, cases
// with a missing or wrong num write their JSON by hand. Texts are quoted without escaping, so they
// must not contain quotes or backslashes.
std::string structure(const Texts& texts) {
    std::string s = "{\"num\":" + std::to_string(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        s += ",\"key_" + std::to_string(i) + "\":" + quoted(texts[i]);
    }
    return s + "}";
}

// rows hold raw JSON values, one per column.
std::string table(const Texts& names, const Texts& types, const std::vector<Texts>& rows) {
    // Names come first, types second, rows after them. Lists of different lengths are written as
    // they are, which the case "names and types differ" depends on.
    std::string s = "[" + structure(names) + "," + structure(types);
    for (const Texts& row : rows) {
        s += ",{";
        for (size_t i = 0; i < row.size(); ++i) {
            // Keys are numbered by position, so a short row simply lacks its last keys: {"20",
            // "\"R\""} yields key_0 and key_1 and leaves the reader without key_2.
            s += std::string(i ? "," : "") + "\"key_" + std::to_string(i) + "\":" + row[i];
        }
        s += "}";
    }
    return s + "]";
}

// Both arguments are inserted verbatim, so a case can pass "{}" or a broken array in place of a
// table. The version member sits outside gameMaster and has to be skipped by the reader.
std::string document(const std::string& talk, const std::string& detail) {
    return "{\"version\":3,\"gameMaster\":{\"talk\":" + talk + ",\"talk_detail\":" + detail + "}}";
}

// The REAL column makes conversion visible: importGood passes 1 for rarity and the dump shows 1.0.
const Texts kTalkNames = {"talkId", "charaId", "rarity"};
const Texts kTalkTypes = {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "REAL NOT NULL"};
const Texts kDetailNames = {"talkDetailId", "routeId", "word"};
const Texts kDetailTypes = {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"};

class MasterImportTest : public ::testing::Test {
protected:
    // Both values live in process-wide singletons, so every test sets them again before its first
    // import or dump.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
    }

    // Passes the byte count along with the pointer, so the document's end is given by its size and
    // not by a terminator.
    bool import(const std::string& json, kMasterType kind = kMasterTypeTalk) {
        return MasterImport::importJson(kind, json.data(), static_cast<int>(json.size()));
    }

    // Every row of the table as "value|value|...;" in table order, read back through SQLite's text form.
    std::string dump(const std::string& name, const std::string& columns) {
        sqliteDAO reader;
        reader.initParam(name, {});
        std::string s;
        for (const auto& row : reader.getData("select " + columns + " from " + name)) {
            std::string line;
            // Entries are name and value pairs, and the expected strings list them in alphabetical
            // order: talk is declared as talkId, charaId, rarity but reads charaId|rarity|talkId.
            // Aliases such as a to h are chosen with that order in mind.
            for (const auto& entry : row) {
                line += (line.empty() ? "" : "|") + entry.first + "=" + entry.second;
            }
            s += line + ";";
        }
        return s;
    }

    // The baseline of two talk rows and one talk_detail row. The expected strings in the
    // faulty-document test spell these values out, so both have to change together. ASSERT_TRUE
    // returns from this helper alone; the calling test goes on after a failure.
    void importGood() {
        ASSERT_TRUE(import(document(table(kTalkNames, kTalkTypes, {{"1", "5", "0.5"}, {"2", "99", "1"}}),
                                    table(kDetailNames, kDetailTypes, {{"10", "\"R\"", "\"おはよう\""}}))));
    }

    // A member, so the directory exists before SetUp asks for its path and outlives the test body.
    TempDir dir;
};

} // namespace

TEST_F(MasterImportTest, ValuesFollowTheDeclaredTypes) {
    // The column loose is declared INTEGER without NOT NULL, and its cells come back as null for
    // the number 4 as well as for the text y.
    const Texts names = {"id", "n", "r", "s", "t", "loose"};
    const Texts types = {"INTEGER PRIMARY KEY NOT NULL",
                         "INTEGER NOT NULL",
                         "REAL NOT NULL",
                         "INTEGER NOT NULL",
                         "TEXT NOT NULL",
                         "INTEGER"};
    ASSERT_TRUE(import(document(
        table(names, types,
              {{"1", "3", "2.5", "\"12\"", "7", "4"}, {"2", "-0", "1e2", "\"x\"", "\"R.A\"", "\"y\""}}),
        table(kDetailNames, kDetailTypes, {}))));
    // typeof is selected beside the values because the text form can't tell the integer 12 from
    // the text 12. The quoted "12" becomes an integer in an INTEGER column and "x" becomes 0,
    // while the number 7 in a TEXT column takes the six-decimal form 7.000000.
    EXPECT_EQ(dump("talk", "typeof(n) as a, n as b, typeof(r) as c, r as d, typeof(s) as e, s as f, t as g, "
                           "typeof(loose) as h"),
              "a=integer|b=3|c=real|d=2.5|e=integer|f=12|g=7.000000|h=null;"
              "a=integer|b=0|c=real|d=100.0|e=integer|f=0|g=R.A|h=null;");
    // A table with only its structure is recreated empty.
    sqliteDAO detail;
    detail.initParam("talk_detail", {{"talkDetailId"}});
    EXPECT_EQ(detail.countAlldata(), 0);
}

TEST_F(MasterImportTest, TypesChangedBetweenVersionsRecreateTheTable) {
    importGood();
    // charaId turns from INTEGER to TEXT and rarity from REAL to INTEGER. Had the old table been
    // kept, its REAL affinity would store rarity 2 as a real, and typeof would say so.
    const Texts newTypes = {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL"};
    ASSERT_TRUE(
        import(document(table(kTalkNames, newTypes, {{"3", "\"五\"", "2"}}),
                        table({"talkDetailId", "word"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"},
                              {{"11", "\"ね\""}}))));
    EXPECT_EQ(dump("talk", "talkId, typeof(charaId) as ct, charaId, typeof(rarity) as rt"),
              "charaId=五|ct=text|rt=integer|talkId=3;");
    // Selecting * also shows that the column routeId and the old row 10 are gone.
    EXPECT_EQ(dump("talk_detail", "*"), "talkDetailId=11|word=ね;");
}

TEST_F(MasterImportTest, AFaultyDocumentLeavesEveryTableOfTheKindAsItWas) {
    importGood();
    // These rows differ from those of importGood on purpose: if talk were committed before the
    // fault in talk_detail came up, the dump would show talkId=4.
    const std::string goodTalk = table(kTalkNames, kTalkTypes, {{"4", "6", "2"}});
    const std::string goodDetail = table(kDetailNames, kDetailTypes, {{"20", "\"R\"", "\"new\""}});
    // Opening brackets that are never closed, enough of them to endanger the stack of a reader
    // that recurses once per bracket without a limit.
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "[";
    }
    struct Case {
        const char* what;
        std::string json;
        // A fragment of the expected message. Without it a case could pass because its document
        // was refused for some other reason.
        const char* log;
    };
    // Most cases pair a good talk with a faulty talk_detail. The cut at 80 bytes falls inside
    // talk's column names, and insert(1, ...) places the deep value right after the opening brace,
    // ahead of gameMaster. The duplicate key is well-formed JSON and is refused by SQLite during
    // the insert, so it also requires rows already written to be undone.
    const Case cases[] = {
        {"syntax error", document(goodTalk, goodDetail).substr(0, 80), "error"},
        {"not an object", "[1,2]", "the document has the wrong type"},
        {"no gameMaster", "{\"master\":{}}", "missing from \"gameMaster\""},
        {"gameMaster a text", "{\"gameMaster\":\"talk\"}", "\"gameMaster\" has the wrong type"},
        {"table of the kind missing", "{\"gameMaster\":{\"talk\":" + goodTalk + "}}",
         "talk_detail is missing"},
        {"table not an array", document(goodTalk, "{}"), "table of talk_detail has the wrong type"},
        {"only one structure element", document(goodTalk, "[" + structure(kDetailNames) + "]"),
         "lacks its structure"},
        {"missing num", document(goodTalk, "[{\"key_0\":\"id\"}," + structure({"INTEGER NOT NULL"}) + "]"),
         "without a number \"num\""},
        {"num a text",
         document(goodTalk, "[{\"num\":\"1\",\"key_0\":\"id\"},{\"num\":1,\"key_0\":\"TEXT\"}]"),
         "without a number \"num\""},
        {"num beyond any table",
         document(goodTalk, "[{\"num\":1e18,\"key_0\":\"id\"},{\"num\":1,\"key_0\":\"a\"}]"),
         "\"num\" 1e+18"},
        {"num not whole", document(goodTalk, "[{\"num\":1.5,\"key_0\":\"id\"},{\"num\":1,\"key_0\":\"a\"}]"),
         "\"num\" 1.5"},
        {"structure key missing",
         document(goodTalk, "[{\"num\":2,\"key_0\":\"id\"},{\"num\":1,\"key_0\":\"a\"}]"),
         "without a text key_1"},
        {"names and types differ", document(goodTalk, table({"id", "b"}, {"INTEGER NOT NULL"}, {})),
         "2 names and 1 types"},
        {"row lacks a key", document(goodTalk, table(kDetailNames, kDetailTypes, {{"20", "\"R\""}})),
         "lacks key_2"},
        {"row not an object",
         document(goodTalk, "[" + structure(kDetailNames) + "," + structure(kDetailTypes) + ",[1]]"),
         "row 0 of talk_detail has the wrong type"},
        {"value an object",
         document(goodTalk, table(kDetailNames, kDetailTypes, {{"20", "\"R\"", "{\"a\":1}"}})),
         "a value in row 0 of talk_detail"},
        {"value null", document(goodTalk, table(kDetailNames, kDetailTypes, {{"20", "null", "\"w\""}})),
         "a value in row 0 of talk_detail"},
        {"deep nesting in a skipped key", document(goodTalk, goodDetail).insert(1, "\"x\":" + deep + ","),
         "error"},
        {"hostile column name",
         document(goodTalk,
                  table({"id", "w); DROP TABLE talk; --"}, {"INTEGER NOT NULL", "TEXT NOT NULL"}, {})),
         "refused column name"},
        {"hostile column type",
         document(goodTalk, table({"id"}, {"INTEGER NOT NULL); DROP TABLE talk; --"}, {})),
         "refused column type"},
        {"failed insert (duplicate key)",
         document(goodTalk,
                  table(kDetailNames, kDetailTypes, {{"20", "\"R\"", "\"a\""}, {"20", "\"R\"", "\"b\""}})),
         "UNIQUE constraint failed"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(import(c.json)) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what << "\n" << log.text();
        // All cases share one database, so a case that alters a table makes the later ones fail as
        // well; the first failure reported is the one to look into.
        EXPECT_EQ(dump("talk", "*"), "charaId=5|rarity=0.5|talkId=1;charaId=99|rarity=1.0|talkId=2;")
            << c.what;
        EXPECT_EQ(dump("talk_detail", "*"), "routeId=R|talkDetailId=10|word=おはよう;") << c.what;
    }
}

TEST_F(MasterImportTest, OtherTablesAndKeysAreIgnoredAndOtherKindsTouchNothing) {
    importGood();
    // "story" belongs to another kind; a later copy of a table replaces an earlier one.
    const std::string json =
        "{\"gameMaster\":{\"story\":" + table({"storyId"}, {"INTEGER NOT NULL"}, {{"1"}}) +
        ",\"talk\":" + table(kTalkNames, kTalkTypes, {{"1", "1", "1"}}) +
        ",\"talk_detail\":" + table(kDetailNames, kDetailTypes, {}) +
        ",\"talk\":" + table(kTalkNames, kTalkTypes, {{"9", "9", "9"}}) + "},\"extra\":[[{}]]}";
    // The document holds talk twice, first with row 1 and then with row 9, and row 9 must win
    // without the first copy's row remaining beside it.
    ASSERT_TRUE(import(json));
    EXPECT_EQ(dump("talk", "talkId"), "talkId=9;");
    // sqlite_master lists every table of the database, so this shows that story was not created
    // and that no helper table was left behind.
    EXPECT_EQ(dump("sqlite_master", "name"), "name=talk;name=talk_detail;");

    LogCapture log;
    // Both casts give values the import has to refuse. The dump afterwards still finds row 9, so
    // the refusal came without a change to talk.
    EXPECT_FALSE(import(json, static_cast<kMasterType>(7)));
    EXPECT_FALSE(import(json, static_cast<kMasterType>(-1)));
    EXPECT_EQ(dump("talk", "talkId"), "talkId=9;");
}

TEST(ParseCenter, EveryKindListsItsTables) {
    struct Case {
        kMasterType kind;
        size_t count;
        const char* first;
        sqliteDAO::kTable firstHandle;
    };
    const Case cases[] = {
        {kMasterTypeMaster, 2, "base", sqliteDAO::kTableBase},
        {kMasterTypeSetting, 16, "chara", sqliteDAO::kTableChara},
        {kMasterTypeWord, 8, "word_blockedUserName", sqliteDAO::kTableWordBlockedUserName},
        {kMasterTypeTalk, 2, "talk", sqliteDAO::kTableTalk},
        {kMasterTypeStory, 2, "story", sqliteDAO::kTableStory},
        {kMasterTypeChat, 12, "chatGroup", sqliteDAO::kTableChatGroup},
        {kMasterTypeBanner, 1, "banner_image", sqliteDAO::kTableBannerImage},
    };
    // Collects the handles of all kinds. One listed under two kinds is stored once and so adds
    // nothing to the size compared with kTableCount below.
    std::set<int> handles;
    for (const Case& c : cases) {
        ParseCenter parser(c.kind);
        // The size is asserted first because begin() is dereferenced next, which an empty map
        // would not allow.
        ASSERT_EQ(parser.getTableMap().size(), c.count) << c.kind;
        EXPECT_EQ(parser.getTableMap().begin()->first, c.first);
        EXPECT_EQ(parser.getTableMap().begin()->second, c.firstHandle);
        for (const auto& entry : parser.getTableMap()) {
            handles.insert(entry.second);
        }
    }
    // Every generic handle belongs to exactly one kind.
    EXPECT_EQ(handles.size(), static_cast<size_t>(sqliteDAO::kTableCount));
}

TEST(ParseCenter, InsertDataConvertsLikeTheImport) {
    ParseCenter parser(kMasterTypeTalk);
    picojson::value row;
    // picojson::parse returns its error text, so an empty result means success.
    ASSERT_TRUE(picojson::parse(row, "{\"key_0\":7,\"key_1\":\"12\",\"key_2\":2.5,\"key_3\":true}").empty());
    const ParseCenter::TextTable structure = {{"a", "b", "c"},
                                              {"TEXT NOT NULL", "INTEGER NOT NULL", "REAL NOT NULL"}};
    // The structure has three columns, so the boolean under key_3 is not looked at. Numbers take
    // six decimals whatever the column type, and the text 12 stays as it is even for an INTEGER
    // column.
    EXPECT_EQ(parser.parseInsertData(structure, row.get<picojson::object>()),
              (Texts{"7.000000", "12", "2.500000"}));
    // A fourth column brings key_3 into play. A boolean can't be converted, and the whole row
    // comes back empty instead of having a gap.
    const ParseCenter::TextTable four = {{"a", "b", "c", "d"}, {"", "", "", ""}};
    LogCapture log;
    EXPECT_TRUE(parser.parseInsertData(four, row.get<picojson::object>()).empty());
    EXPECT_TRUE(log.contains("key_3"));
}
