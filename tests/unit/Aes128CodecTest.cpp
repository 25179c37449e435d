/*
 * Checks that database files written through Aes128Codec and through the built-in cipher are
 * interchangeable, in the legacy and in the current page-1 layout. Connection opens a file with a
 * chosen cipher and key, fill() writes a fixed set of rows through it, and the tests compare the
 * raw bytes or read the rows back through the other cipher or through sqliteDAO. Further tests
 * cover a wrong key, the number of key derivations, changes made by a second connection and use
 * from several threads.
 */
#include "DataModel/DAO/Aes128Codec.h"
#include "DataModel/DAO/Aes128KeyCache.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

// Twelve characters, the length that Connection passes to sqlite3_key. kWrongKey differs in the
// last one alone, so a key that is cut short or compared in part would show.
const char* const kKey = "abcdefghijkl";
const char* const kWrongKey = "abcdefghijkm";
const char* const kBuiltIn = "aes128cbc";
// The same text as row 1 in kFill; the two must be changed together, or the search in the raw
// bytes proves nothing.
const std::string kSecret = "Kisaragi-keeps-her-diary-here";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A connection keyed through the given cipher; legacy=1 with page size 1024 writes the legacy page-1
// layout, otherwise the cipher's defaults apply (legacy=0, which reads both layouts).
class Connection {
public:
    // A failure is kept in rc_ and not raised, so callers ask openResult() first. Keying doesn't
    // read a page: a wrong key still leaves SQLITE_OK here and is noticed by the first statement
    // that touches the file.
    Connection(const std::string& path, const char* cipher, bool legacy, const char* key = kKey) {
        std::string uri = "file:" + path + "?cipher=" + cipher;
        if (legacy) {
            uri += "&legacy=1&legacy_page_size=1024";
        }
        rc_ = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                              nullptr);
        if (rc_ == SQLITE_OK) {
            // The length is fixed, so key must point to at least 12 bytes; later ones are ignored.
            rc_ = sqlite3_key(db_, key, 12);
        }
    }
    // SQLite wants the handle closed even after a failed open, and a null handle is accepted.
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int openResult() const { return rc_; }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // First column of the first row as text. An error, no row and an SQL NULL all come back as an
    // empty string, so a refused key makes a comparison fail instead of stopping the test.
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Also reached when prepare failed; stmt is null then, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Enough rows for several pages, so that more than page 1 goes through the cipher.
const char* const kFill = "CREATE TABLE diary ( id INTEGER PRIMARY KEY NOT NULL, text TEXT NOT NULL );"
                          "INSERT INTO diary VALUES (1, 'Kisaragi-keeps-her-diary-here');"
                          "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO diary SELECT i, printf('entry %050d', i) FROM n;";

// The file must not hold a diary table yet, or the CREATE in kFill fails; callers that reuse a
// path remove the file first. The connection closes on return, so the file can then be read as raw
// bytes. A failed ASSERT leaves this helper but not the calling test.
void fill(const std::string& path, const char* cipher, bool legacy) {
    Connection db(path, cipher, legacy);
    ASSERT_EQ(db.openResult(), SQLITE_OK);
    ASSERT_EQ(db.exec(kFill), SQLITE_OK);
    // Shows that the page size from the URI was really applied; without it the legacy cases could
    // pass on another page size.
    if (legacy) {
        EXPECT_EQ(db.scalar("PRAGMA page_size"), "1024");
    }
}

// The page-1 bytes 21..23 (payload fractions) are plain in the current layout only.
bool hasPlainPageOneFields(const std::string& bytes) {
    // The size is tested first because substr(21, 3) throws on a string shorter than 21 bytes.
    return bytes.size() >= 24 && bytes.substr(21, 3) == std::string("\x40\x20\x20", 3);
}

class Aes128CodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs unless the codec has a
        // positive index.
        ASSERT_GT(Aes128Codec::cipherIndex(), 0);
        // The tests that go through sqliteDAO give it no path and no key; it works with the ones
        // set here.
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    }

    // File names are appended to path() directly, so it is expected to end with a separator.
    TempDir dir;
};

struct Layout {
    const char* what;
    bool legacy;
};
const Layout kLayouts[] = {{"current layout", false}, {"legacy layout, page size 1024", true}};

// Both files come from the same SQL, key and layout, so equal bytes mean that key derivation, page
// encryption and page-1 layout all agree. The checks after the comparison show that the content is
// encrypted at all: two plain files would be equal too.
TEST_F(Aes128CodecTest, WritesTheSameBytesAsTheBuiltInCipher) {
    for (const Layout& layout : kLayouts) {
        const std::string ours = dir.path() + "ours.db";
        const std::string builtIn = dir.path() + "builtin.db";
        // The second layout uses the same two paths, and fill() needs files without a diary table.
        std::remove(ours.c_str());
        std::remove(builtIn.c_str());
        fill(ours, Aes128Codec::kName, layout.legacy);
        fill(builtIn, kBuiltIn, layout.legacy);
        const std::string bytes = readFile(ours);
        // With pages of 1024 bytes this is more than four pages, so the comparison reaches beyond
        // the specially laid out page 1.
        ASSERT_GT(bytes.size(), 4096u) << layout.what;
        EXPECT_EQ(bytes, readFile(builtIn)) << layout.what;
        EXPECT_NE(bytes.compare(0, 15, "SQLite format 3"), 0) << layout.what;
        EXPECT_EQ(bytes.find(kSecret), std::string::npos) << layout.what;
        EXPECT_EQ(hasPlainPageOneFields(bytes), !layout.legacy) << layout.what;
    }
}

// Runs four combinations, two layouts by two directions. The reader writes as well, and the first
// cipher then has to read that change, so both directions are tested on one file.
TEST_F(Aes128CodecTest, EachCipherReadsAndWritesTheFilesOfTheOther) {
    struct Case {
        const char* writer;
        const char* reader;
    };
    const Case cases[] = {{Aes128Codec::kName, kBuiltIn}, {kBuiltIn, Aes128Codec::kName}};
    for (const Layout& layout : kLayouts) {
        for (const Case& c : cases) {
            const std::string what = std::string(layout.what) + ", written by " + c.writer;
            const std::string path = dir.path() + "shared.db";
            std::remove(path.c_str());
            fill(path, c.writer, layout.legacy);
            {
                // The reader uses its defaults: legacy=0 reads both page-1 layouts.
                Connection reader(path, c.reader, false);
                ASSERT_EQ(reader.openResult(), SQLITE_OK) << what;
                EXPECT_EQ(reader.scalar("SELECT text FROM diary WHERE id = 1"), kSecret) << what;
                // Row 1 plus the generated rows 2 to 300; 301 is therefore the first free id for
                // the insert below.
                EXPECT_EQ(reader.scalar("SELECT count(*) FROM diary"), "300") << what;
                EXPECT_EQ(reader.exec("INSERT INTO diary VALUES (301, 'written by the reader')"), SQLITE_OK)
                    << what;
                EXPECT_EQ(reader.scalar("PRAGMA integrity_check"), "ok") << what;
            }
            // Written with legacy=0, page 1 is in the current layout now; both ciphers' defaults read it.
            Connection writer(path, c.writer, false);
            EXPECT_EQ(writer.scalar("SELECT text FROM diary WHERE id = 301"), "written by the reader")
                << what;
            EXPECT_EQ(writer.scalar("SELECT count(*) FROM diary"), "301") << what;
        }
    }
}

TEST_F(Aes128CodecTest, WrapperReadsAndWritesFilesOfTheBuiltInCipherInBothLayouts) {
    for (const Layout& layout : kLayouts) {
        // The name matters: the dao is never told a file, and the row it returns has to come from
        // this one in the writable path.
        const std::string path = dir.path() + "lirra.db";
        std::remove(path.c_str());
        fill(path, kBuiltIn, layout.legacy);
        sqliteDAO dao;
        dao.initParam("diary", {{"id", "text"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
        EXPECT_EQ(dao.getOneDataById(1, "text"), kSecret) << layout.what;
        // The wrapper returns 0 for success. The row is then read through a separate connection
        // with the built-in cipher, so the check doesn't rest on the code that wrote it.
        EXPECT_EQ(dao.insertDataBySentence("id, text", {"301", "through the wrapper"}), 0) << layout.what;
        Connection builtIn(path, kBuiltIn, false);
        EXPECT_EQ(builtIn.scalar("SELECT text FROM diary WHERE id = 301"), "through the wrapper")
            << layout.what;
        EXPECT_EQ(builtIn.scalar("PRAGMA integrity_check"), "ok") << layout.what;
    }
}

TEST_F(Aes128CodecTest, WrongKeyIsNotADatabaseAndWritesNothing) {
    const char* writers[] = {Aes128Codec::kName, kBuiltIn};
    for (const Layout& layout : kLayouts) {
        for (const char* writer : writers) {
            const std::string what = std::string(layout.what) + ", written by " + writer;
            const std::string path = dir.path() + "keyed.db";
            std::remove(path.c_str());
            fill(path, writer, layout.legacy);
            const std::string before = readFile(path);
            {
                // Opening succeeds because no page has been decrypted yet; the SELECT and the
                // INSERT are the first to be refused. The block closes this connection before the
                // file is read again.
                Connection wrong(path, Aes128Codec::kName, false, kWrongKey);
                ASSERT_EQ(wrong.openResult(), SQLITE_OK) << what;
                EXPECT_EQ(wrong.exec("SELECT count(*) FROM sqlite_master"), SQLITE_NOTADB) << what;
                EXPECT_EQ(wrong.exec("INSERT INTO diary VALUES (999, 'x')"), SQLITE_NOTADB) << what;
            }
            // Compares the whole file, so even a page rewritten by the refused INSERT would be
            // noticed.
            EXPECT_EQ(readFile(path), before) << what;
            // The right key still opens it afterwards (a cached wrong key must not stick).
            Connection right(path, Aes128Codec::kName, false);
            EXPECT_EQ(right.scalar("SELECT text FROM diary WHERE id = 1"), kSecret) << what;
        }
    }
}

TEST_F(Aes128CodecTest, KeyIsDerivedOncePerKeyText) {
    sqliteDAO dao;
    dao.initParam("sample", {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"}});
    ASSERT_EQ(dao.createTable(), 0);
    // Taken after createTable(), which has already needed the derived key, and used as a base
    // because the counter isn't tied to one dao. The 20 inserts and 20 reads that follow must add
    // nothing to it.
    const size_t before = Aes128KeyCache::derivationCount();
    for (int i = 1; i <= 20; ++i) {
        ASSERT_EQ(dao.insertDataBySentence("id, name", {std::to_string(i), "row"}), 0);
        ASSERT_EQ(dao.getOneDataById(i, "name"), "row");
    }
    EXPECT_EQ(Aes128KeyCache::derivationCount(), before);

    // Starts before the wrong key is set, so that messages from the refused calls are captured
    // too.
    LogCapture capture;
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kWrongKey);
    // A refused database counts as 0 rows. Two calls with the new key raise the counter by one:
    // the first derives, the second finds the result kept.
    EXPECT_EQ(dao.countAlldata(), 0);
    EXPECT_EQ(dao.countAlldata(), 0);
    EXPECT_EQ(Aes128KeyCache::derivationCount(), before + 1);
    EXPECT_FALSE(capture.contains(kWrongKey));
    EXPECT_FALSE(capture.contains(kKey));

    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    // Back on the first key, the 20 rows are there and the counter stays at before + 1, so the
    // wrong key didn't push out the right one.
    EXPECT_EQ(dao.countAlldata(), 20);
    EXPECT_EQ(Aes128KeyCache::derivationCount(), before + 1);
}

TEST_F(Aes128CodecTest, AReadingConnectionSeesPageOneChangedByAnother) {
    const std::string path = dir.path() + "shared.db";
    fill(path, Aes128Codec::kName, false);
    Connection reader(path, Aes128Codec::kName, false);
    // Makes the reader load page 1 before the other connection changes it; without this first
    // query there would be nothing stale to detect.
    ASSERT_EQ(reader.scalar("SELECT count(*) FROM diary"), "300");
    {
        Connection writer(path, Aes128Codec::kName, false);
        ASSERT_EQ(writer.exec("CREATE TABLE later ( id INTEGER ); INSERT INTO later VALUES (7);"), SQLITE_OK);
    }
    // The schema (page 1) and its change counter changed under the reader.
    EXPECT_EQ(reader.scalar("SELECT id FROM later"), "7");
    // The two entries are the tables diary and later. With an old page 1 the table later would be
    // unknown, and scalar() would return an empty string above.
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM sqlite_master"), "2");
}

// Six threads open the file 40 times each, so keys are derived and looked up side by side for four
// different key texts. Threads count their failures in an atomic, and the total is read after all
// of them have been joined.
TEST_F(Aes128CodecTest, ConnectionsOnManyThreadsWithRightAndWrongKeys) {
    const std::string path = dir.path() + "threads.db";
    fill(path, kBuiltIn, false);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            // Even threads use the right key, odd ones a key of their own that is wrong.
            std::string key = t % 2 == 0 ? kKey : "wrongKeyNo" + std::to_string(t) + "x";
            // Keeps the text at the length Connection expects. Ten letters, one digit and the x
            // make 12 already, as does kKey, so nothing changes for six threads.
            key.resize(12, 'z');
            for (int i = 0; i < 40; ++i) {
                Connection db(path, Aes128Codec::kName, false, key.c_str());
                const bool right = db.scalar("SELECT text FROM diary WHERE id = 1") == kSecret;
                const bool refused = db.exec("SELECT 1 FROM diary") == SQLITE_NOTADB;
                // With the right key, a missing row or a refusal is a failure; with a wrong one, a
                // row that can be read or any result other than SQLITE_NOTADB is.
                if (t % 2 == 0 ? !right || refused : right || !refused) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    Connection builtIn(path, kBuiltIn, false);
    EXPECT_EQ(builtIn.scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(Aes128CodecTest, SelectPutsTheNextKeyOnTheCodec) {
    sqlite3* db = nullptr;
    // Opened without the URI that Connection uses, which would already name a cipher; here the
    // choice can come from select() alone.
    ASSERT_EQ(sqlite3_open((dir.path() + "select.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(Aes128Codec::select(db), SQLITE_OK);
    // The value -1 asks for the current setting and leaves it unchanged.
    EXPECT_EQ(sqlite3mc_config(db, "cipher", -1), Aes128Codec::cipherIndex());
    sqlite3_close_v2(db);
}

} // namespace
