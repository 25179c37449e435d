// The master import (container, ParseCenter, DataCenter) of a generated 20 MB archive, mostly one big talk
// table, against a plain SQLite bulk fill of the same rows on the same keyed database, in the same run.
// Printed: the time ratio (target at most 2.0) and the import's peak memory against the JSON size (target
// at most 6). Heap use is counted by this executable's operator new plus SQLite's own high-water mark.

#include "Data/MasterImport.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Framework/ArchiveContainer.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <zip.h>

// The counting operator new below allocates with malloc on purpose; GCC can't see that they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Bytes now held through the operator new below, and the highest value that total has reached.
// Both are atomic because the operators can be called from any thread. The 16-byte header of each
// block is left out of the count.
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};

// Adds the size, then raises the peak if the new total is above it. A failed exchange reloads
// peak, so the loop stops as soon as another thread has stored something at least as high: with
// live 120 and a peak read as 100, a competing store of 130 fails the exchange, and 120 > 130 then
// ends the loop.
void noteAlloc(size_t size) {
    const long long live = gLive += static_cast<long long>(size);
    long long peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}

} // namespace

// Every allocation carries its size in front, so frees can be counted.
void* operator new(size_t size) {
    // The header is 16 bytes although a size_t needs fewer, so the pointer handed out keeps
    // malloc's alignment to 16.
    void* block = std::malloc(size + 16);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<size_t*>(block) = size;
    noteAlloc(size);
    return static_cast<char*>(block) + 16;
}
void* operator new[](size_t size) {
    return operator new(size);
}
// Goes through the throwing form so these blocks get the same header; operator delete can then
// treat both kinds alike.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    if (p) {
        // Steps back to the start of the malloc block. This works only for pointers made by the
        // operators above, since the size is read from their header.
        char* block = static_cast<char*>(p) - 16;
        gLive -= static_cast<long long>(*reinterpret_cast<size_t*>(block));
        std::free(block);
    }
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
// The size passed in is ignored, because the header already holds the one that was counted.
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

const char* const kKey = "benchImportK";
// XORed over the JSON in fixture(). main passes the same value to the build settings as decimal
// text, "90".
const unsigned char kScramble = 0x5a;
// Lower bound for the estimated JSON size, 20,971,520 bytes; talk_detail gets rows until the
// estimate reaches it.
const size_t kTargetJson = 20u * 1024 * 1024;
const int kTalkRows = 500;

// One typed value. isText selects text; otherwise the column's type string decides between integer
// and real, so a Cell can't be read without its column.
struct Cell {
    bool isText;
    long long integer;
    double real;
    std::string text;
};
typedef std::vector<Cell> Row;

// names, types and the cells of each row are parallel: index i means the same column in all of
// them.
struct Table {
    std::string name;
    std::vector<std::string> names, types;
    std::vector<Row> rows;
};

// These strings serve as column declarations in CREATE TABLE and in the JSON, and as type tags:
// jsonValue and plainBulkFill compare a column's type with kR to find the reals. A real column
// declared with another string would be written from its integer field, which is 0.
const char* kI = "INTEGER NOT NULL";
const char* kK = "INTEGER PRIMARY KEY NOT NULL";
const char* kT = "TEXT NOT NULL";
const char* kR = "REAL NOT NULL";

Cell integer(long long v) {
    return {false, v, 0, ""};
}
Cell real(double v) {
    return {false, 0, v, ""};
}
Cell text(std::string v) {
    return {true, 0, 0, std::move(v)};
}

// Text goes out unescaped, so fixture texts must not contain quotes, backslashes or control
// characters. Reals get two decimals: 0.5 becomes 0.50.
std::string jsonValue(const Cell& c, const std::string& type) {
    if (c.isText) {
        return "\"" + c.text + "\"";
    }
    if (type == kR) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", c.real);
        return b;
    }
    return std::to_string(c.integer);
}

// Row i takes entry i % 4, so the modulus has to follow the number of entries. The text is
// multi-byte UTF-8, and the size estimate counts bytes, not characters.
const char* const kWords[] = {"今日の放課後、少しだけ時間ある？　話したいことがあるんだ。",
                              "……別に、君のためにやったわけじゃないから。勘違いしないでよね。",
                              "そのノート、見せてもらってもいい？　昨日の授業、寝ちゃってさ。",
                              "桜、きれいだね。来年も一緒に見られたらいいな。"};

// The same rows in two forms: tables feeds the plain fill, archive feeds the import. jsonSize is
// the divisor of the memory ratio.
struct Fixture {
    std::vector<Table> tables;
    std::string archive;
    size_t jsonSize = 0;
};

// Built once, on the first call, and kept for the whole run. main calls it before reading its
// memory baseline, so the fixture itself isn't charged to the import.
const Fixture& fixture() {
    static Fixture f = [] {
        Fixture f;
        Table talk{"talk",
                   {"talkId", "stageId", "charaId", "routeGId", "rarity", "type", "unlock_storyIds"},
                   {kK, kI, kI, kI, kR, kT, kT},
                   {}};
        // Row 12, for example, has stageId 1, charaId 6 and routeGId 1012.
        for (int i = 1; i <= kTalkRows; ++i) {
            talk.rows.push_back({integer(i), integer(i % 12 + 1), integer(i % 7 + 1), integer(1000 + i),
                                 real(0.5), text("好み"), text("0")});
        }
        Table detail{"talk_detail",
                     {"talkDetailId", "routeGId",   "routeId",          "word",           "gender",
                      "talkNameId",   "face",       "result",           "flagType",       "choiceType",
                      "answer",       "choice_a",   "choice_b",         "effect",         "image_talkBG",
                      "image_still",  "image_real", "charaDisplayType", "charaScaleRate", "voicePath"},
                     {kK, kI, kT, kT, kI, kI, kT, kI, kT, kT, kT, kT, kT, kI, kT, kT, kT, kT, kR, kT},
                     {}};
        std::string json = "{\"gameMaster\":{";
        // Writes a table as an array: an object with the column names, one with the column types,
        // then one object per row. Columns are addressed by position, so the names object starts
        // {"num":7,"key_0":"talkId" and each row uses the same key_0, key_1 and so on.
        auto appendTable = [&json](const Table& t, bool first) {
            auto structure = [](const std::vector<std::string>& texts) {
                std::string s = "{\"num\":" + std::to_string(texts.size());
                for (size_t i = 0; i < texts.size(); ++i) {
                    s += ",\"key_" + std::to_string(i) + "\":\"" + texts[i] + "\"";
                }
                return s + "}";
            };
            json += std::string(first ? "" : ",") + "\"" + t.name + "\":[" + structure(t.names) + "," +
                    structure(t.types);
            for (const Row& row : t.rows) {
                json += ",{";
                for (size_t i = 0; i < row.size(); ++i) {
                    json += std::string(i ? "," : "") + "\"key_" + std::to_string(i) +
                            "\":" + jsonValue(row[i], t.types[i]);
                }
                json += "}";
            }
            json += "]";
        };
        appendTable(talk, true);
        // Starts from the text written so far and grows by each row's width, so the row count is
        // settled before talk_detail is serialised.
        size_t estimate = json.size();
        for (long long i = 1; estimate < kTargetJson; ++i) {
            const int chara = static_cast<int>(i % 7 + 1);
            char route[16], image[32], voice[32];
            std::snprintf(route, sizeof route, "R.%lld", i % 9);
            std::snprintf(image, sizeof image, "real_%02d.png", chara);
            std::snprintf(voice, sizeof voice, "v_%02d_%06lld", chara, i);
            // Every eighth row carries an answer and two choices; the others leave those texts
            // empty. Row 8 gets routeGId 1001, route "R.8", answer "2", image "real_02.png" and
            // voice "v_02_000008".
            Row row = {integer(i),
                       integer(1000 + i / 8),
                       text(route),
                       text(kWords[i % 4]),
                       integer(1),
                       integer(chara),
                       text("normal"),
                       integer(i % 3),
                       text(""),
                       text(i % 8 ? "" : "2"),
                       text(i % 8 ? "" : "a"),
                       text(i % 8 ? "" : "一緒に帰る"),
                       text(i % 8 ? "" : "図書室に寄る"),
                       integer(0),
                       text("talkbg_03.jpg"),
                       text(""),
                       text(image),
                       text("1"),
                       real(1.0),
                       text(voice)};
            // Two braces plus 10 bytes per cell for key, colon and comma. With 20 columns that
            // makes 202 bytes around the values where the text has 192, row comma included, so the
            // real JSON ends slightly under the target.
            size_t width = 2;
            for (size_t c = 0; c < row.size(); ++c) {
                width += 10 + jsonValue(row[c], detail.types[c]).size();
            }
            estimate += width;
            detail.rows.push_back(std::move(row));
        }
        appendTable(detail, false);
        json += "}}";
        f.jsonSize = json.size();
        f.tables = {talk, detail};
        // Scrambled before it is zipped, so the archive entry holds the XORed bytes. The length
        // stays the same, and jsonSize remains valid.
        for (char& c : json) {
            c = static_cast<char>(static_cast<unsigned char>(c) ^ kScramble);
        }
        zip_error_t error;
        zip_error_init(&error);
        // A growable in-memory source: the archive is written here instead of to a file.
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
        zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
        // Opening the archive hands the source to libzip, and zip_close drops that reference. The
        // extra one keeps the buffer readable afterwards; zip_source_free below releases it.
        zip_source_keep(buffer);
        // The final argument 1 of zip_source_buffer lets libzip release the data with free(), so
        // it needs a malloc block of its own and not the string's storage.
        void* copy = std::malloc(json.size());
        std::memcpy(copy, json.data(), json.size());
        zip_file_add(zip, "talk.json", zip_source_buffer(zip, copy, json.size(), 1), 0);
        // Compression and writing happen here, so the copy must live until this call, and the
        // buffer's size is known only after it.
        zip_close(zip);
        zip_stat_t st;
        zip_source_stat(buffer, &st);
        zip_source_open(buffer);
        f.archive.resize(st.size);
        zip_source_read(buffer, &f.archive[0], st.size);
        zip_source_close(buffer);
        zip_source_free(buffer);
        return f;
    }();
    return f;
}

// Simple concatenation, so the writable path must end in a slash and be set before the first call.
std::string dbPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "lirra.db";
}

// The journal goes too: a leftover one could be taken for an interrupted transaction and rolled
// back into the new file. A file that doesn't exist is no error.
void freshDatabase() {
    std::filesystem::remove(dbPath());
    std::filesystem::remove(dbPath() + "-journal");
}

// Extraction and import are measured together. The extracted string stays alive during importJson,
// so one full copy of the JSON is part of the heap peak.
bool importArchive() {
    std::string json;
    return ArchiveContainer::readFirstEntry(fixture().archive, json) &&
           MasterImport::importJson(kMasterTypeTalk, json.data(), static_cast<int>(json.size()));
}

// Create both tables and fill them in one transaction with one prepared statement each, binding values
// that are already typed: the least that any import of these rows has to do.
bool plainBulkFill() {
    sqlite3* db = nullptr;
    // ok carries the first failure through the rest of the function: later steps are skipped, but
    // finalize and close still run. Without the COMMIT, closing the connection rolls everything
    // back.
    bool ok = sqliteDAO::openKeyed(dbPath(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Table& t : fixture().tables) {
        std::string create = "CREATE TABLE " + t.name + " (", insert = "INSERT INTO " + t.name + " VALUES (";
        for (size_t i = 0; i < t.names.size(); ++i) {
            create += std::string(i ? ", " : "") + t.names[i] + " " + t.types[i];
            insert += i ? ",?" : "?";
        }
        ok = ok && sqlite3_exec(db, (create + ");").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* stmt = nullptr;
        ok = ok && sqlite3_prepare_v2(db, (insert + ");").c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        for (size_t r = 0; ok && r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            for (size_t i = 0; i < row.size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                if (row[i].isText) {
                    // SQLITE_STATIC spares a copy; the texts belong to the fixture, which outlives
                    // the statement.
                    sqlite3_bind_text(stmt, index, row[i].text.data(), static_cast<int>(row[i].text.size()),
                                      SQLITE_STATIC);
                } else if (t.types[i] == kR) {
                    sqlite3_bind_double(stmt, index, row[i].real);
                } else {
                    sqlite3_bind_int64(stmt, index, row[i].integer);
                }
            }
            // The reset makes the statement ready for the next row. Old bindings needn't be
            // cleared, because each row binds every column again.
            ok = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
        }
        // Each table has its own statement, and all must be finalized before sqlite3_close, which
        // refuses to close with statements open.
        sqlite3_finalize(stmt);
    }
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void BM_MasterImport(benchmark::State& state) {
    // Builds the fixture ahead of the timed loop, whichever benchmark runs first.
    fixture();
    for (auto _ : state) {
        // Deleting the old database isn't timed, but each iteration needs it so the tables can be
        // created anew.
        state.PauseTiming();
        freshDatabase();
        state.ResumeTiming();
        if (!importArchive()) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.counters["json_MB"] = static_cast<double>(fixture().jsonSize) / (1024 * 1024);
    state.counters["rows"] =
        static_cast<double>(fixture().tables[0].rows.size() + fixture().tables[1].rows.size());
}

void BM_PlainBulkFill(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase();
        state.ResumeTiming();
        if (!plainBulkFill()) {
            state.SkipWithError("fill failed");
            break;
        }
    }
}

// Wall-clock time, so waiting for the disk counts as well. Each repetition averages five runs, and
// the median is taken over three repetitions.
BENCHMARK(BM_PlainBulkFill)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_MasterImport)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();

// Keeps the median of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                // Keyed by the bare function name; the full run name also carries suffixes for
                // iterations, repeats and real time.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    // The process id keeps parallel runs apart, and the empty last component gives the path the
    // trailing slash that dbPath needs.
    const std::string dir =
        std::filesystem::temp_directory_path() / ("lirra_import_bench_" + std::to_string(getpid())) / "";
    engine::FileUtils::getInstance()->setWritablePath(dir);
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);
    BuildSettings::getInstance()->set(BuildSettings::kArchiveScrambleByte, std::to_string(kScramble));

    // Memory first, on a fresh database, before the benchmarks warm anything up.
    const Fixture& f = fixture();
    freshDatabase();
    // Resets SQLite's high-water mark to its current use, so earlier peaks don't count.
    sqlite3_memory_highwater(1);
    const long long sqliteBefore = sqlite3_memory_used();
    const long long before = gLive.load();
    // Building the fixture needed far more memory than remains live; restarting the peak at the
    // current level drops that from the result.
    gPeak = before;
    const bool imported = importArchive();
    // Both peaks are read before the benchmark library starts, and both are increases over their
    // baselines.
    const double heapPeak = static_cast<double>(gPeak.load() - before);
    const double sqlitePeak = static_cast<double>(sqlite3_memory_highwater(0) - sqliteBefore);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double mb = 1024.0 * 1024.0;
    std::printf("\nmaster import: %.1f MB JSON in a %.1f MB archive, %zu rows\n", f.jsonSize / mb,
                f.archive.size() / mb, f.tables[0].rows.size() + f.tables[1].rows.size());
    // A filter on the command line can leave out either benchmark; the ratio needs both.
    if (reporter.medians.count("BM_MasterImport") && reporter.medians.count("BM_PlainBulkFill")) {
        std::printf("time ratio import / plain bulk fill: %.2f (target <= 2.0)\n",
                    reporter.medians["BM_MasterImport"] / reporter.medians["BM_PlainBulkFill"]);
    }
    // The two peaks are added although they may occur at different moments, so the sum is an upper
    // bound of the two together. With 20 MB of JSON, 60 MB of heap and 20 MB in SQLite would print
    // 4.00.
    std::printf(
        "peak memory of the import: %.1f MB heap + %.1f MB SQLite = %.2f x the JSON (target <= 6)%s\n",
        heapPeak / mb, sqlitePeak / mb, (heapPeak + sqlitePeak) / static_cast<double>(f.jsonSize),
        imported ? "" : "  [IMPORT FAILED]");
    std::filesystem::remove_all(dir);
    // The exit status reflects only the import measured for memory; a missed target doesn't change
    // it.
    return imported ? 0 : 1;
}
