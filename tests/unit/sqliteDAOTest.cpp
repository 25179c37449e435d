/*
 * Tests sqliteDAO on real encrypted database files in a temporary directory: creating and
 * extending tables, reading, writing, bulk and property-list import, and the result of each kind
 * of failure. A handle gets its table name and columns from initParam, createTable brings the
 * stored table in line with them, and the data calls follow. The wrapper opens, keys and closes a
 * connection within a call, so a changed path or key applies from the next call on. RawDb provides
 * an independent connection for checking the file from outside.
 */
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>

namespace {

// Must stay 12 characters long, because RawDb passes that length to sqlite3_key.
const char* const kKey = "abcdefghijkl";
// Has the same length as kKey and differs in the last character, so a refusal is due to the key's
// content and not to its length.
const char* const kWrongKey = "abcdefghijkm";

// The layout initParam expects: column names first, then their types at the same positions. The
// first column serves as the key for lookups by id.
const std::vector<std::vector<std::string>> kSample = {
    {"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}};

// Opens in binary mode so that bytes arrive unchanged. A file that can't be opened gives an empty
// string, which a search for plain text then passes.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A keyed connection of our own, for what the wrapper doesn't offer (locks, raw layout checks).
class RawDb {
public:
    // A null key skips sqlite3_key and leaves the connection unkeyed. SQLITE_OPEN_URI lets a path
    // of the form "file:...?cipher=..." carry codec settings. Keying doesn't read the file, so a
    // wrong or absent key shows up with the first statement and not in openResult().
    explicit RawDb(const std::string& path, const char* key = kKey, int flags = SQLITE_OPEN_READWRITE) {
        rc_ = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
        if (rc_ == SQLITE_OK && key) {
            rc_ = sqlite3_key(db_, key, 12);
        }
    }
    // Needs no check of rc_: SQLite usually hands out a handle even when opening fails, and
    // closing a null handle does nothing.
    ~RawDb() { sqlite3_close_v2(db_); }
    // Copying is ruled out because two objects owning the same handle would both close it.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* get() const { return db_; }
    int openResult() const { return rc_; }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text, "" when there is none.
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            // Copied into the string before the finalize below, which invalidates SQLite's text
            // pointer. A NULL column was already turned away above, so it gives "" like a missing
            // row.
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

class sqliteDAOTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // Some tests end with another key set, so the right one is put back before each test.
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    }

    std::string dbFile() const { return dir.path() + "lirra.db"; }

    // A sample table with the given (id, name) rows.
    sqliteDAO makeSample(const std::vector<std::pair<int, std::string>>& rows,
                         const std::string& table = "sample") {
        // Uses EXPECT here because googletest's ASSERT macros can't be used in a function that
        // returns a value. Tests that want just the stored table ignore the returned handle.
        sqliteDAO dao;
        dao.initParam(table, kSample);
        EXPECT_EQ(dao.createTable(), 0);
        for (const auto& [id, name] : rows) {
            EXPECT_EQ(dao.insertDataBySentence("id, name", {std::to_string(id), name}), 0);
        }
        return dao;
    }

    std::vector<std::string> columnsOf(sqliteDAO& dao, const std::string& table) {
        std::vector<std::string> names;
        for (const auto& row : dao.getData("PRAGMA table_info(" + table + ")")) {
            names.push_back(row.at("name"));
        }
        return names;
    }

    // Sorted by name so that two snapshots compare directly; a created, dropped or altered table
    // changes the result.
    std::vector<std::string> schemaOf(sqliteDAO& dao) {
        std::vector<std::string> sql;
        for (const auto& row : dao.getData("select name, sql from sqlite_master order by name")) {
            sql.push_back(row.at("name") + ": " + row.at("sql"));
        }
        return sql;
    }

    // True when no connection of the wrapper still holds a lock on the file.
    bool fileIsFree() {
        // BEGIN EXCLUSIVE fails while another connection holds a read or write lock on the file.
        // No busy timeout is set on this connection, so the answer comes at once. When BEGIN
        // failed, the ROLLBACK has nothing to undo and its error is ignored.
        RawDb raw(dbFile());
        const bool free = raw.exec("BEGIN EXCLUSIVE;") == SQLITE_OK;
        raw.exec("ROLLBACK;");
        return free;
    }

    TempDir dir;
};

TEST_F(sqliteDAOTest, FileIsEncryptedAndReopensWithTheKey) {
    const std::string secret = "Kisaragi-loves-strawberry-parfait";
    {
        sqliteDAO dao = makeSample({{1, secret}, {2, "second row"}});
        EXPECT_EQ(dao.getDBPath(), dbFile());
    }
    const std::string bytes = readFile(dbFile());
    // Makes sure there is a real file to search; the checks for absent text would pass on an empty
    // one.
    ASSERT_GE(bytes.size(), 1024u);
    // A plain SQLite file starts with this text, so its absence shows that even the header is
    // encrypted.
    EXPECT_NE(bytes.compare(0, 15, "SQLite format 3"), 0);
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    EXPECT_EQ(bytes.find("CREATE TABLE"), std::string::npos);

    // Without the key the file is not a database at all.
    RawDb unkeyed(dbFile(), nullptr);
    EXPECT_EQ(unkeyed.exec("select count(*) from sqlite_master"), SQLITE_NOTADB);

    sqliteDAO again;
    again.initParam("sample", kSample);
    // Calling createTable on a table that already has the declared columns succeeds and leaves
    // both rows in place.
    EXPECT_EQ(again.createTable(), 0);
    EXPECT_EQ(again.getOneDataById(1, "name"), secret);
    EXPECT_EQ(again.countAlldata(), 2);
}

TEST_F(sqliteDAOTest, WrongKeyFailsEveryOperationAndWritesNothing) {
    makeSample({{1, "kept"}});
    // Snapshot of the raw bytes. Comparing the whole file at the end catches a write even if the
    // stored rows would still read the same.
    const std::string before = readFile(dbFile());
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kWrongKey);

    sqliteDAO dao;
    // Declares a column more than the stored table has, so createTable and alterTable would have
    // something to change if the key were accepted.
    dao.initParam("sample", {{"id", "name", "extra"},
                             {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''",
                              "INTEGER NOT NULL DEFAULT 0"}});
    // A marker value: a failed insert must leave the caller's variable as it was.
    long long rowId = -7;
    struct Case {
        const char* what;
        std::function<int()> run;
        int expect;
    };
    // The failures take three forms. Schema and single-row calls return SQLite's own code, the
    // bulk import returns 1, and the readers and the count give an empty result or 0.
    const Case cases[] = {
        {"createTable", [&] { return dao.createTable(); }, SQLITE_NOTADB},
        {"alterTable", [&] { return dao.alterTable(2); }, SQLITE_NOTADB},
        {"dropTable", [&] { return dao.dropTable(); }, SQLITE_NOTADB},
        {"insert",
         [&] {
             return dao.insertDataBySentence("id, name", {"2", "x"}, rowId);
         },
         SQLITE_NOTADB},
        {"replace",
         [&] {
             return dao.replaceBySentence("id, name", {"1", "x"});
         },
         SQLITE_NOTADB},
        {"update",
         [&] {
             return dao.updateBySentence("name = ?", "id = ?", {"x", "1"});
         },
         SQLITE_NOTADB},
        {"delete", [&] { return dao.deleteBySentence("id = ?", {"1"}); }, SQLITE_NOTADB},
        {"deleteAll", [&] { return dao.deleteAll(); }, SQLITE_NOTADB},
        {"insertParseData",
         [&] {
             return dao.insertParseData({{"3", "y", "0"}});
         },
         1},
        {"countAlldata", [&] { return dao.countAlldata(); }, 0},
        {"getAllData", [&] { return static_cast<int>(dao.getAllData().size()); }, 0},
        {"getDataBySentence", [&] { return static_cast<int>(dao.getDataBySentence("id > 0", 0, {}).size()); },
         0},
        {"getDataById", [&] { return static_cast<int>(dao.getDataById(1).size()); }, 0},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(c.run(), c.expect) << c.what;
        EXPECT_GE(capture.count("function:"), 1) << c.what;
        // The log may mention that a key failed but must not contain the key itself.
        EXPECT_FALSE(capture.contains(kWrongKey)) << c.what;
    }
    EXPECT_EQ(rowId, -7);
    EXPECT_EQ(readFile(dbFile()), before);
    EXPECT_TRUE(fileIsFree());

    // The same handle works again once the key is right, since the setting is looked up at the
    // time of the call and not stored in the handle.
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    EXPECT_EQ(dao.getOneDataById(1, "name"), "kept");
}

TEST_F(sqliteDAOTest, ReadsAndWritesADatabaseInTheLegacyPageOneLayout) {
    const std::string legacyFile = dir.path() + "legacy.db";
    // The filler gives it the size of a real player database (nine tables at least, well over four pages):
    // the codec finds the page size of a legacy file only by reading a whole default-sized page 1.
    {
        // The parameters choose the cipher, the legacy layout and 1024-byte pages. They must be in
        // the path because the codec needs them before the first page is written.
        RawDb raw("file:" + legacyFile + "?cipher=aes128cbc&legacy=1&legacy_page_size=1024", kKey,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(raw.openResult(), SQLITE_OK);
        // The filler comes to 200 rows of 100 characters, some 20,000 bytes, which needs about 20
        // pages of 1024 bytes.
        ASSERT_EQ(
            raw.exec(
                "CREATE TABLE player ( id INTEGER PRIMARY KEY NOT NULL, userName TEXT NOT NULL DEFAULT '' );"
                "INSERT INTO player VALUES (1, 'Haruka');"
                "CREATE TABLE filler ( id INTEGER PRIMARY KEY NOT NULL, t TEXT );"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                "INSERT INTO filler SELECT i, printf('%0100d', i) FROM n;"),
            SQLITE_OK);
        EXPECT_EQ(raw.scalar("PRAGMA page_size"), "1024");
    }
    // In the legacy layout page 1 is encrypted whole: bytes 16..23 hold no plain page size or payload
    // fractions.
    const std::string bytes = readFile(legacyFile);
    ASSERT_EQ(bytes.size() % 1024, 0u);
    // In a plain SQLite header bytes 21 to 23 have the fixed values 64, 32 and 32. Finding them
    // here would mean that part of page 1 was left readable, which is the other layout.
    EXPECT_NE(bytes.substr(21, 3), std::string("\x40\x20\x20", 3));

    sqliteDAO dao;
    // The path is all this handle is told; it has to recognise the legacy layout from the file.
    dao.setDBPath(legacyFile);
    dao.initParam("player",
                  {{"id", "userName"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}});
    EXPECT_EQ(dao.createTable(), 0);
    EXPECT_EQ(dao.getOneDataById(1, "userName"), "Haruka");
    // Reading alone wouldn't prove enough: the new row must be written in the file's existing
    // layout and be readable by the next connection.
    EXPECT_EQ(dao.insertDataBySentence("id, userName", {"2", "Mio"}), 0);
    EXPECT_EQ(dao.countAlldata(), 2);
    EXPECT_EQ(dao.getOneDataById(2, "userName"), "Mio");
}

TEST_F(sqliteDAOTest, TopUpAddsTrailingColumnsWithDefaultsAndKeepsRows) {
    makeSample({{1, "one"}, {2, "two, 'quoted'"}});

    sqliteDAO newer;
    newer.initParam("sample", {{"id", "name", "carePoint", "memo"},
                               {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''",
                                "INTEGER NOT NULL DEFAULT 0", "TEXT NOT NULL DEFAULT 'none'"}});
    // createTable finds a table with two of the four declared columns and adds the last two, in
    // declared order. SQLite fills them for the existing rows from their defaults, 0 and 'none'.
    ASSERT_EQ(newer.createTable(), 0);
    EXPECT_EQ(columnsOf(newer, "sample"), (std::vector<std::string>{"id", "name", "carePoint", "memo"}));
    const sqliteDAO::RecordList rows = newer.getAllData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (sqliteDAO::Record{
                           {"id", "2"}, {"name", "two, 'quoted'"}, {"carePoint", "0"}, {"memo", "none"}}));

    // A second start finds nothing lacking; an older declaration leaves the extra columns alone.
    {
        // isLackingForColumns works on a connection given to it. The inner scope closes this one
        // before createTable runs again.
        RawDb raw(dbFile());
        EXPECT_FALSE(newer.isLackingForColumns(raw.get()));
    }
    EXPECT_EQ(newer.createTable(), 0);
    sqliteDAO older;
    older.initParam("sample", kSample);
    EXPECT_EQ(older.createTable(), 0);
    // The declaration with two columns is shorter than the table, and that must not remove
    // carePoint or memo.
    EXPECT_EQ(columnsOf(newer, "sample").size(), 4u);
    EXPECT_EQ(newer.countAlldata(), 2);
}

TEST_F(sqliteDAOTest, FailingTopUpReturnsItsCodeAndAddsNothingWrong) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> structure;
        // The columns expected in the stored table after the failed call, which may include ones
        // added before the failing step.
        std::vector<std::string> columnsAfter;
    };
    const Case cases[] = {
        // SQLite refuses a NOT NULL column without a default on a table that has rows; the first column is
        // added.
        {"alter fails",
         {{"id", "name", "level", "title"},
          {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''", "INTEGER NOT NULL DEFAULT 1",
           "TEXT NOT NULL"}},
         {"id", "name", "level"}},
        // The probe names a key column the stored table lacks: no column count, so nothing is re-added.
        {"probe fails",
         {{"key", "name", "level"},
          {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''", "INTEGER NOT NULL DEFAULT 1"}},
         {"id", "name"}},
    };
    for (const Case& c : cases) {
        // Recreates the two-column table, which works because the previous round ended with a
        // drop.
        makeSample({{1, "one"}}, "sample");
        sqliteDAO dao;
        dao.initParam("sample", c.structure);
        LogCapture capture;
        EXPECT_EQ(dao.createTable(), SQLITE_ERROR) << c.what;
        EXPECT_GE(capture.count("function:"), 1) << c.what;
        EXPECT_EQ(columnsOf(dao, "sample"), c.columnsAfter) << c.what;
        // In the probe case the handle's key column is "key", which the table doesn't have, so the
        // lookup itself fails and gives "". The row is still there.
        EXPECT_EQ(dao.getOneDataById(1, "name"), c.what == std::string("probe fails") ? "" : "one") << c.what;
        // The error path has to close its connection too, or the file would stay locked.
        EXPECT_TRUE(fileIsFree()) << c.what;
        // Dropping works in spite of the mismatched declaration because it uses the table name
        // alone.
        EXPECT_EQ(dao.dropTable(), 0) << c.what;
    }
}

TEST_F(sqliteDAOTest, BulkImportBindsByDeclaredType) {
    sqliteDAO dao;
    // Import goes by the declared type text. The NOT NULL types of id, n, s and r are recognised,
    // while plain "INTEGER" and "TEXT" for o and t are not, so those two get no value.
    dao.initParam("master", {{"id", "n", "s", "r", "o", "t"},
                             {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL",
                              "REAL NOT NULL", "INTEGER", "TEXT"}});
    ASSERT_EQ(dao.createTable(), 0);

    // An empty batch counts as success, not as an error.
    EXPECT_EQ(dao.insertParseData({}), 0);
    EXPECT_EQ(dao.countAlldata(), 0);

    // Numbers are read from the front of the text as far as they go: "3.25x" gives 3.25, "-7
    // apples" gives -7, and "abc" or "junk" gives 0. 12345678901 doesn't fit into 32 bits, so it
    // checks that integers are bound as 64-bit values. "007" keeps its zeros because its column is
    // text.
    ASSERT_EQ(dao.insertParseData({{"1", "12345678901", "007", "3.25x", "99", "text"},
                                   {"2", "abc", "", "-1e3", "", "x"},
                                   {"3", "-7 apples", "a, 'b'; DROP TABLE master; --", "junk", "5", ""}}),
              0);
    // typeof shows the stored type, which the returned records can't: both NULL and empty text are
    // read as "".
    const sqliteDAO::RecordList rows =
        dao.getData("select typeof(n) || ' ' || typeof(s) || ' ' || typeof(r) || ' ' || typeof(o) || ' ' || "
                    "typeof(t) types, n, s, r, o, t from master order by id");
    ASSERT_EQ(rows.size(), 3u);
    struct Expect {
        const char* n;
        const char* s;
        const char* r;
    };
    const Expect expect[] = {
        {"12345678901", "007", "3.25"}, {"0", "", "-1000.0"}, {"-7", "a, 'b'; DROP TABLE master; --", "0.0"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // o and t are null although row 1 supplied "99" and "text" for them.
        EXPECT_EQ(rows[i].at("types"), "integer text real null null") << i;
        EXPECT_EQ(rows[i].at("n"), expect[i].n) << i;
        EXPECT_EQ(rows[i].at("s"), expect[i].s) << i;
        EXPECT_EQ(rows[i].at("r"), expect[i].r) << i;
        // Columns of any other declared type were left unbound and read as the empty text.
        EXPECT_EQ(rows[i].at("o"), "") << i;
        EXPECT_EQ(rows[i].at("t"), "") << i;
    }
}

TEST_F(sqliteDAOTest, FailedBulkImportKeepsNoRowAndReleasesTheFile) {
    sqliteDAO dao;
    dao.initParam("master", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
    ASSERT_EQ(dao.createTable(), 0);
    LogCapture capture;
    // Row 3 repeats the key of row 1: the whole batch is rolled back.
    EXPECT_EQ(dao.insertParseData({{"1", "a"}, {"2", "b"}, {"1", "c"}}), 1);
    // The failing row is reported once, under the name of the inner step that ran it, and rows
    // already inserted are taken back with it.
    EXPECT_EQ(capture.failuresIn("execSQL"), 1);
    EXPECT_TRUE(capture.contains("UNIQUE constraint failed"));
    EXPECT_EQ(dao.countAlldata(), 0);
    EXPECT_TRUE(fileIsFree());

    sqliteDAO missing;
    // A table that doesn't exist makes the import fail before a row goes in, which is a different
    // way out and must release the file as well.
    missing.initParam("absent", kSample);
    EXPECT_EQ(missing.insertParseData({{"1", "a"}}), 1);
    EXPECT_TRUE(fileIsFree());
    // Keys 1 and 2 were part of the failed batch. Inserting them now succeeds, so nothing of that
    // batch was left behind.
    EXPECT_EQ(dao.insertParseData({{"1", "a"}, {"2", "b"}}), 0);
    EXPECT_EQ(dao.countAlldata(), 2);
}

TEST_F(sqliteDAOTest, TextValuesRoundTripUnchanged) {
    // Each value holds something that would change or break if it became part of the SQL or of a
    // format string: quotes, commas, placeholders, printf marks. The empty string, multi-byte
    // characters and control characters are included as well.
    const std::vector<std::string> values = {
        "it's",
        "\"double\" and 'single'",
        "a, b, c",
        "'); DROP TABLE sample; --",
        "SELECT * FROM sample WHERE 1=1",
        "? and ?1 :x",
        "%s %d %n",
        "",
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
        "line\nbreak\ttab",
    };
    sqliteDAO dao = makeSample({});
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(dao.insertDataBySentence("id, name", {std::to_string(i + 1), values[i]}), 0) << i;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        EXPECT_EQ(dao.getOneDataById(id, "name"), values[i]) << i;
        // Earlier rows already carry the suffix added below, so exactly one row equals the plain
        // value.
        const sqliteDAO::RecordList byText = dao.getDataBySentence("name = ?", 0, {values[i]});
        ASSERT_EQ(byText.size(), 1u) << i;
        EXPECT_EQ(byText[0].at("id"), std::to_string(id));
        EXPECT_EQ(dao.getDataByCondition({{"name", values[i]}}).size(), 1u) << i;
        // The values fill the placeholders of both sentences in order, first those of the SET
        // part, then those of the condition.
        ASSERT_EQ(dao.updateBySentence("name = ?", "id = ?", {values[i] + "'!", std::to_string(id)}), 0) << i;
        EXPECT_EQ(dao.getOneDataById(id, "name"), values[i] + "'!") << i;
    }
    // Deletes the row whose text looks like a DROP TABLE statement. Nine of the ten rows must
    // remain, and the table with its two columns.
    EXPECT_EQ(dao.deleteBySentence("name = ?", {values[3] + "'!"}), 0);
    EXPECT_EQ(dao.countAlldata(), static_cast<int>(values.size()) - 1);
    EXPECT_EQ(columnsOf(dao, "sample").size(), 2u);

    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < values.size(); ++i) {
        rows.push_back({std::to_string(i + 1), values[i]});
    }
    // The bulk import binds its values in a separate code path, so the same texts are sent through
    // it too.
    sqliteDAO bulk;
    bulk.initParam("bulk", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
    ASSERT_EQ(bulk.createTable(), 0);
    ASSERT_EQ(bulk.insertParseData(rows), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(bulk.getOneDataById(static_cast<int>(i) + 1, "name"), values[i]) << i;
    }
}

// Table names, column names and types can't be bound as parameters; they become part of the SQL
// text. They therefore have to be checked before the statement is built, and the checks must hold
// for creating, altering, importing and dropping.
TEST_F(sqliteDAOTest, HostileNamesAndTypesAreRefusedAndChangeNothing) {
    // keep is the table whose loss or change would show, while grow already exists, so its cases
    // reach the step that adds columns rather than the one that creates the table.
    sqliteDAO keep = makeSample({{1, "one"}}, "keep");
    makeSample({{1, "one"}}, "grow");
    const std::vector<std::string> schemaBefore = schemaOf(keep);
    const std::string id = "INTEGER PRIMARY KEY NOT NULL";
    struct Case {
        std::string table;
        std::vector<std::string> names;
        std::vector<std::string> types;
    };
    // Several types here are valid SQL, among them CHECK, REFERENCES, a default in parentheses and
    // an escaped quote. They are refused all the same, because the check accepts a narrower set of
    // forms than SQLite does.
    const Case cases[] = {
        {"t; DROP TABLE keep", {"id"}, {id}},
        {"t(x)", {"id"}, {id}},
        {"", {"id"}, {id}},
        {"1t", {"id"}, {id}},
        {"keep --", {"id"}, {id}},
        {"t", {"id", "name) ; DROP TABLE keep; --"}, {id, "TEXT"}},
        {"t", {"id", "a b"}, {id, "TEXT"}},
        {"t", {"id", "\"quoted\""}, {id, "TEXT"}},
        {"t", {"id", "name"}, {id, "TEXT); DROP TABLE keep; --"}},
        {"t", {"id", "name"}, {id, "TEXT DEFAULT 'a'); DROP TABLE keep; --'"}},
        {"t", {"id", "name"}, {id, "TEXT NOT NULL DEFAULT 'it''s'"}},
        {"t", {"id", "name"}, {id, "TEXT DEFAULT (1)"}},
        {"t", {"id", "name"}, {id, "TEXT CHECK(1)"}},
        {"t", {"id", "name"}, {id, "INTEGER REFERENCES keep"}},
        {"t", {"id", "name"}, {id, "INTEGER DEFAULT 1 DEFAULT 2"}},
        {"t", {"id", "name"}, {id, "TEXT\nNOT NULL"}},
        {"t", {"id", "name"}, {id, "TEXT /* note */"}},
        {"t", {"id", "name"}, {id}}, // a column without a type
        // The top-up of an existing table goes through the same checks.
        {"grow", {"id", "name", "x"}, {id, "TEXT NOT NULL DEFAULT ''", "TEXT; DROP TABLE keep"}},
        {"grow", {"id", "name", "x y"}, {id, "TEXT NOT NULL DEFAULT ''", "TEXT"}},
    };
    for (const Case& c : cases) {
        sqliteDAO dao;
        dao.initParam(c.table, {c.names, c.types});
        LogCapture capture;
        EXPECT_NE(dao.createTable(), 0) << c.table << " / " << c.types.back();
        // The argument is the number of columns taken as present, so one column is left to add:
        // for three names it is 2.
        EXPECT_NE(dao.alterTable(static_cast<int>(c.names.size()) - 1), 0) << c.table;
        EXPECT_NE(dao.insertParseData({{"2", "x", "y"}}), 0) << c.table;
        // The other cases have an acceptable table name. A drop would return 0 for the absent t
        // and would really remove grow, which later cases need.
        if (c.names.size() == 1) { // only the table name reaches the drop
            EXPECT_EQ(dao.dropTable(), 1) << c.table;
        }
        // At least one line each for the create, the alter and the import.
        EXPECT_GE(capture.count("function:"), 3) << c.table;
    }
    {
        RawDb raw(dbFile());
        sqliteDAO probe;
        // Pasted between quotes, this name would make the condition true for every row of the
        // catalogue. The expected false shows it is compared as a plain value.
        probe.initParam("keep' OR '1'='1", {});
        EXPECT_FALSE(probe.existTable(raw.get()));
        probe.initParam("keep", {});
        EXPECT_TRUE(probe.existTable(raw.get()));
    }
    // The column list is also part of the SQL text, so it is checked like the names.
    EXPECT_NE(keep.insertDataBySentence("id) VALUES (9); DROP TABLE keep; --", {"1"}), 0);
    EXPECT_NE(keep.insertDataBySentence("id, name", {"9"}), 0); // one value short
    // Here the key of the condition is the column name. Taken literally, "1=1 OR name" would match
    // every row, so an empty result is required.
    EXPECT_TRUE(keep.getDataByCondition({{"1=1 OR name", "x"}}).empty());
    EXPECT_EQ(schemaOf(keep), schemaBefore);
    EXPECT_EQ(keep.countAlldata(), 1);
}

TEST_F(sqliteDAOTest, EveryDeclaredTypeTextCreatesItsColumn) {
    const std::vector<std::string> types = {"INTEGER PRIMARY KEY NOT NULL",
                                            "INTEGER NOT NULL DEFAULT 0",
                                            "INTEGER NOT NULL DEFAULT 1",
                                            "TEXT NOT NULL DEFAULT ''",
                                            "TEXT NOT NULL DEFAULT 0",
                                            "REAL NOT NULL DEFAULT 0",
                                            "INTEGER DEFAULT 1766800000",
                                            "INTEGER",
                                            "TEXT NOT NULL",
                                            "REAL NOT NULL"};
    std::vector<std::string> names;
    for (size_t i = 0; i < types.size(); ++i) {
        // Names the columns c0 to c9 by position, so c4 below refers to the fifth type in the
        // list.
        names.push_back("c" + std::to_string(i));
    }
    sqliteDAO dao;
    dao.initParam("everyType", {names, types});
    ASSERT_EQ(dao.createTable(), 0);
    EXPECT_EQ(columnsOf(dao, "everyType"), names);
    // c0 is the key, and c8 and c9 are NOT NULL without a default, so these three must be
    // supplied. The rest fall back on their defaults.
    ASSERT_EQ(dao.insertDataBySentence("c0, c8, c9", {"5", "t", "1.5"}), 0);
    // The declared type shapes the default: 0 reads as "0" in the TEXT column c4 but as "0.0" in
    // the REAL column c5. c7 has neither value nor default, and its NULL reads as "".
    EXPECT_EQ(dao.getDataById(5), (sqliteDAO::Record{{"c0", "5"},
                                                     {"c1", "0"},
                                                     {"c2", "1"},
                                                     {"c3", ""},
                                                     {"c4", "0"},
                                                     {"c5", "0.0"},
                                                     {"c6", "1766800000"},
                                                     {"c7", ""},
                                                     {"c8", "t"},
                                                     {"c9", "1.5"}}));
}

TEST_F(sqliteDAOTest, ReadersLimitsKeysAndConditions) {
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 1; i <= 8; ++i) {
        // Gives four "odd" rows (1, 3, 5, 7) and four "even" ones (2, 4, 6, 8).
        rows.push_back({i, i % 2 ? "odd" : "even"});
    }
    sqliteDAO dao = makeSample(rows);

    // A limit of 0 means no limit, not zero rows.
    EXPECT_EQ(dao.getDataBySentence("id > 0", 0, {}).size(), 8u);
    EXPECT_EQ(dao.getDataBySentence("id > 0", 5, {}).size(), 5u);
    // The sentence may go on with an ORDER BY, and the limit applies after it: of 7, 5, 3, 1 the
    // first two are returned.
    EXPECT_EQ(dao.getDataBySentence("name = ? order by id desc", 2, {"odd"}),
              (sqliteDAO::RecordList{{{"id", "7"}, {"name", "odd"}}, {{"id", "5"}, {"name", "odd"}}}));
    // Several conditions must hold together, so row 4 is returned and the other even rows are not.
    EXPECT_EQ(dao.getDataByCondition({{"name", "even"}, {"id", "4"}}),
              (sqliteDAO::RecordList{{{"id", "4"}, {"name", "even"}}}));
    {
        LogCapture capture;
        // An empty condition is refused and logged. Returning the whole table for it would hide a
        // caller's mistake.
        EXPECT_TRUE(dao.getDataByCondition({}).empty());
        EXPECT_TRUE(capture.contains("function:"));
        EXPECT_TRUE(dao.getDataBySentence("name = ?", 0, {}).empty()); // placeholder without a value
    }
    EXPECT_EQ(dao.getAllData().size(), 8u);
    EXPECT_EQ(dao.countAlldata(), 8);
    EXPECT_EQ(dao.getDataById(9), sqliteDAO::Record());
    EXPECT_EQ(dao.getOneDataById(3, "missing"), "");

    // A handle that declares no column looks rows up by "id".
    sqliteDAO bare;
    bare.initParam("sample", {});
    EXPECT_EQ(bare.getOneDataById(6, "name"), "even");

    // A later result column of the same name replaces the earlier one.
    EXPECT_EQ(dao.getData("select id, name, 'x' as name from sample where id = 1"),
              (sqliteDAO::RecordList{{{"id", "1"}, {"name", "x"}}}));

    // An empty condition here means the whole table, the opposite of getDataByCondition, so all
    // eight rows change.
    EXPECT_EQ(dao.updateBySentence("name = ?", "", {"all"}), 0);
    EXPECT_EQ(dao.getDataBySentence("name = ?", 0, {"all"}).size(), 8u);
    EXPECT_EQ(dao.deleteAll(), 0);
    EXPECT_EQ(dao.countAlldata(), 0);
}

TEST_F(sqliteDAOTest, InsertReportsTheNewRowIdOrLeavesItAlone) {
    sqliteDAO dao;
    dao.initParam("history", {{"id", "json"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}});
    ASSERT_EQ(dao.createTable(), 0);
    long long rowId = -1;
    // Without an id SQLite assigns one itself, and the first in an empty table is 1.
    ASSERT_EQ(dao.insertDataBySentence("json", {"{\"a\":1}"}, rowId), 0);
    EXPECT_EQ(rowId, 1);
    ASSERT_EQ(dao.insertDataBySentence("id, json", {"40", "{}"}, rowId), 0);
    EXPECT_EQ(rowId, 40);
    LogCapture capture;
    EXPECT_EQ(dao.insertDataBySentence("id, json", {"40", "dup"}, rowId), SQLITE_CONSTRAINT);
    EXPECT_EQ(rowId, 40);
    EXPECT_TRUE(capture.contains("function:"));
    // Replacing an existing key removes the old row and inserts the new one, so the count stays at
    // two: rows 1 and 40.
    EXPECT_EQ(dao.replaceBySentence("id, json", {"40", "replaced"}), 0);
    EXPECT_EQ(dao.getOneDataById(40, "json"), "replaced");
    EXPECT_EQ(dao.countAlldata(), 2);
}

TEST_F(sqliteDAOTest, SchemaStepsOnMissingAndPresentTables) {
    sqliteDAO other = makeSample({{1, "one"}}, "other");
    sqliteDAO dao;
    dao.initParam("sample", {{"id", "name", "level"},
                             {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''",
                              "INTEGER NOT NULL DEFAULT 3"}});

    // Missing table: nothing to drop or alter, and nothing is created by trying.
    EXPECT_EQ(dao.dropTable(), 0);
    // The argument is the index of the first column to add, so 2 would add level.
    EXPECT_EQ(dao.alterTable(2), 0);
    EXPECT_TRUE(columnsOf(dao, "sample").empty());

    makeSample({{1, "one"}}, "sample");
    EXPECT_EQ(dao.alterTable(2), 0);
    EXPECT_EQ(dao.getOneDataById(1, "level"), "3");
    // alterTable adds from the given index without looking at what the table has, so repeating it
    // fails on the duplicate column. Going through createTable avoids that, as it compares first.
    EXPECT_NE(dao.alterTable(2), 0); // the column is there already
    EXPECT_EQ(dao.dropTable(), 0);
    EXPECT_TRUE(columnsOf(dao, "sample").empty());
    // Dropping sample must leave the other table in the same file alone.
    EXPECT_EQ(other.countAlldata(), 1);
}

TEST_F(sqliteDAOTest, DatabaseThatCannotBeOpenedGivesTheDocumentedResults) {
    sqliteDAO dao;
    // SQLite can create a missing file but not missing directories, so opening fails.
    dao.setDBPath(dir.path() + "no/such/dir/lirra.db");
    dao.initParam("sample", kSample);
    LogCapture capture;
    // The failure is reported differently by kind of call: SQLite's code from the schema and
    // single-row calls, 1 from dropTable and insertParseData, -1 from the count. With a wrong key
    // the count gives 0 instead.
    EXPECT_EQ(dao.createTable(), SQLITE_CANTOPEN);
    EXPECT_EQ(dao.alterTable(1), SQLITE_CANTOPEN);
    EXPECT_EQ(dao.insertDataBySentence("id, name", {"1", "a"}), SQLITE_CANTOPEN);
    EXPECT_EQ(dao.updateBySentence("name = ?", "", {"a"}), SQLITE_CANTOPEN);
    EXPECT_EQ(dao.dropTable(), 1);
    EXPECT_EQ(dao.insertParseData({{"1", "a"}}), 1);
    EXPECT_EQ(dao.countAlldata(), -1);
    EXPECT_TRUE(dao.getAllData().empty());
    const int logged = capture.count("function:");
    // One line for each of the eight calls above.
    EXPECT_GE(logged, 8);
    EXPECT_TRUE(dao.getDataById(1).empty());
    EXPECT_EQ(capture.count("function:"), logged); // the lookup by key stays silent
}

TEST_F(sqliteDAOTest, KeyThatCannotBeAppliedFailsTheOpen) {
    struct Case {
        const char* what;
        std::string path;
        const char* key;
        int expect;
    };
    const Case cases[] = {
        {"memory database", ":memory:", kKey, SQLITE_ERROR}, // the codec keys files only
        {"temporary database", "", kKey, SQLITE_ERROR},
        {"no key set", dir.path() + "plain.db", "", SQLITE_AUTH},
    };
    for (const Case& c : cases) {
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, c.key);
        sqliteDAO dao;
        dao.setDBPath(c.path);
        dao.initParam("sample", kSample);
        LogCapture capture;
        EXPECT_EQ(dao.createTable(), c.expect) << c.what;
        // Repeats the failure for a write, because falling back to an unkeyed connection would
        // store this text readable.
        EXPECT_EQ(dao.insertDataBySentence("id, name", {"1", "clear text"}), c.expect) << c.what;
        EXPECT_TRUE(dao.getAllData().empty()) << c.what;
        EXPECT_TRUE(capture.contains("key")) << c.what;
    }
    // Holds both when the file was never created, since readFile then gives "", and when an empty
    // one was left behind.
    EXPECT_EQ(readFile(dir.path() + "plain.db").find("clear text"), std::string::npos);
}

TEST_F(sqliteDAOTest, NoConnectionOrStatementOutlivesACall) {
    sqliteDAO dao = makeSample({{1, "one"}, {2, "two"}});
    sqliteDAO broken;
    // Its key column isn't in the stored table, which sends createTable down the failing probe
    // path.
    broken.initParam("sample", {{"key", "name", "x"}, {"INTEGER", "TEXT", "INTEGER NOT NULL DEFAULT 0"}});
    LogCapture capture; // keeps the failure lines off stderr
    // Each call leaves the wrapper at a different point: after one row, after the last row, on a
    // statement that doesn't compile, on a wrong number of values, on a duplicate key, in a
    // rolled-back batch and on a refused key.
    auto everyPath = [&] {
        dao.getDataById(1); // returns after its first row
        dao.getAllData();
        dao.getData("select * from nowhere");
        dao.getDataBySentence("name = ?", 0, {"a", "b"});
        dao.countAlldata();
        dao.insertDataBySentence("id, name", {"1", "dup"});
        dao.updateBySentence("nowhere = ?", "", {"x"});
        dao.insertParseData({{"3", "c"}, {"1", "dup"}});
        broken.createTable();
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kWrongKey);
        dao.createTable();
        dao.getAllData();
        // Puts the right key back so that the second run takes the same paths as the first.
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    };
    everyPath(); // first use sets up SQLite's own lasting state
    const sqlite3_int64 before = sqlite3_memory_used();
    everyPath();
    // The second run must return all the memory it took. A connection left open or a statement not
    // finalized would raise this figure.
    EXPECT_EQ(sqlite3_memory_used(), before);
    EXPECT_TRUE(fileIsFree());
    // The batch in everyPath contains a valid row 3, so a count of 2 also shows that it was rolled
    // back both times.
    EXPECT_EQ(dao.countAlldata(), 2);
}

// Expects handles that no earlier code in the same process has named, because the registry returns
// the same object for as long as the process runs.
TEST_F(sqliteDAOTest, RegistryKeepsOneHandlePerTable) {
    sqliteDAO* base = sqliteDAO::getInstance(sqliteDAO::kTableBase);
    EXPECT_EQ(base->getDBPath(), dbFile());
    EXPECT_TRUE(base->getTableName().empty());
    EXPECT_TRUE(base->getColumnNames().empty());
    // The declaration stays on the shared handle, so a later getInstance for that table sees the
    // name "base" without a new initParam.
    base->initParam("base", {{"id"}, {"INTEGER PRIMARY KEY NOT NULL"}});
    EXPECT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableBase), base);
    EXPECT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableBase)->getTableName(), "base");
    sqliteDAO* last = sqliteDAO::getInstance(sqliteDAO::kTableWordBlockedUserName);
    EXPECT_NE(last, base);
    EXPECT_TRUE(last->getTableName().empty());
    // Pins the numeric values of two table codes, so inserting or reordering entries before them
    // makes this fail.
    EXPECT_EQ(sqliteDAO::kTableChatLong, 22);
    EXPECT_EQ(sqliteDAO::kTableWordBlockedUserName, 42);
}

TEST_F(sqliteDAOTest, PropertyListImportInsertsEachEntryInOrder) {
    const std::string plist = dir.path() + "rows.plist";
    // The entries are found by number, from data1 up to the count in dataNum, and not in file
    // order. That is why data2 stands first in the file: data1 still has to be the row that gets
    // key 1, and data2 the duplicate.
    std::ofstream(plist) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>dataNum</key>
    <string>5</string>
    <key>dict</key>
    <dict>
        <key>data2</key>
        <array><string>1</string><string>duplicate key</string></array>
        <key>data1</key>
        <array><string>1</string><string>it's, "one"</string></array>
        <key>data3</key>
        <array><string>3</string></array>
        <key>data4</key>
        <array><string>4</string><string>four</string><string>ignored extra</string></array>
    </dict>
</dict>
</plist>
)";
    sqliteDAO dao = makeSample({});
    LogCapture capture;
    dao.insertFromPlist(plist);
    // Entry data3 supplies the id alone, so name takes its default ''. The third value of data4
    // has no column and is dropped.
    EXPECT_EQ(dao.getAllData(), (sqliteDAO::RecordList{{{"id", "1"}, {"name", "it's, \"one\""}},
                                                       {{"id", "3"}, {"name", ""}},
                                                       {{"id", "4"}, {"name", "four"}}}));
    // data2 repeats the key of data1 and data5 is missing: each is logged and the import goes on.
    EXPECT_EQ(capture.failuresIn("insertFromPlist"), 2);

    capture.clear();
    dao.insertFromPlist(dir.path() + "absent.plist");
    // A missing file is logged once and leaves the three imported rows alone.
    EXPECT_EQ(capture.failuresIn("insertFromPlist"), 1);
    EXPECT_EQ(dao.countAlldata(), 3);
}

} // namespace

// Runs without the fixture, so it sets the writable path and the key itself before the handle is
// created.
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
    // The multi-byte text has to pass unchanged through the file, the property-list parser and the
    // database.
    EXPECT_EQ(dao.getOneDataById(1, "name"), "あい");
    EXPECT_EQ(dao.getOneDataById(2, "name"), "b");
    EXPECT_EQ(dao.getAllData().size(), 2u);
}
