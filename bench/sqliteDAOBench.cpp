// The table wrapper against plain SQLite on an unencrypted file, measured in the same run. The figures that
// matter are the printed ratios; absolute times vary from machine to machine.

#include "DataModel/DAO/Aes128Codec.h"
#include "DataModel/DAO/sqliteDAO.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// plainLookup passes the length 12 to sqlite3_key, so a key of another length needs a change there
// too.
const char* const kKey = "benchBenchKy";
const int kLookupRows = 500;
// Must lie within 1 to kLookupRows, the ids makeRows gives out; otherwise the lookups stop with
// "row missing".
const int kLookupId = 250;
const int kImportRows = 200000;

// Column order is shared by kNames, kTypes, kCreate, the rows of makeRows and the bind positions
// in plainFill. A change in one has to be made in all of them. The number of names is also the
// expected size of a looked-up row.
const std::vector<std::string> kNames = {"id",      "charaId", "name",  "rate",
                                         "stageId", "memo",    "voice", "openAt"};
const std::vector<std::string> kTypes = {"INTEGER PRIMARY KEY NOT NULL",
                                         "INTEGER NOT NULL",
                                         "TEXT NOT NULL",
                                         "REAL NOT NULL",
                                         "INTEGER NOT NULL",
                                         "TEXT NOT NULL",
                                         "TEXT NOT NULL",
                                         "INTEGER"};
// Used for the plain file only; the wrapper builds its table from kNames and kTypes. The
// declarations must match, or the two sides would store different data.
const char* const kCreate =
    "CREATE TABLE master ( id INTEGER PRIMARY KEY NOT NULL , charaId INTEGER NOT NULL , "
    "name TEXT NOT NULL , rate REAL NOT NULL , stageId INTEGER NOT NULL , memo TEXT NOT "
    "NULL , voice TEXT NOT NULL , openAt INTEGER );";

// Empty until main assigns the temporary directory, with its trailing slash, ahead of the
// benchmarks. The two file functions below just append a name.
std::string& workDir() {
    static std::string dir;
    return dir;
}

std::string wrapperFile() {
    return workDir() + "lirra.db";
}
std::string plainFile() {
    return workDir() + "plain.db";
}

// All values are text, numbers included, because that is what insertParseData is given. Row 12 is
// "12", "1", "Name of row 12", "12.25", "12", the memo, "voice/chara_0_12.ogg" and "1766800012".
std::vector<std::vector<std::string>> makeRows(int count) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        rows.push_back({std::to_string(i), std::to_string(i % 12 + 1), "Name of row " + std::to_string(i),
                        std::to_string(i % 100) + ".25", std::to_string(i % 40),
                        "A memo text that is about as long as a line of dialogue, row " + std::to_string(i),
                        "voice/chara_" + std::to_string(i % 12) + "_" + std::to_string(i) + ".ogg",
                        std::to_string(1766800000 + i)});
    }
    return rows;
}

// Built once and shared by both import benchmarks, which fetch it before their timed loops, so
// neither pays for making the strings.
const std::vector<std::vector<std::string>>& importRows() {
    static const std::vector<std::vector<std::string>> rows = makeRows(kImportRows);
    return rows;
}

sqliteDAO makeDao() {
    sqliteDAO dao;
    dao.initParam("master", {kNames, kTypes});
    return dao;
}

// The baseline bulk fill: one transaction, one prepared statement, the same typed binds as the import.
bool plainFill(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    // ok stops the work at the first failure, while finalize and close run regardless. A fill that
    // fails before COMMIT is rolled back when the connection closes.
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok =
        ok && sqlite3_prepare_v2(db,
                                 "INSERT INTO master (id,charaId,name,rate,stageId,memo,voice,openAt) VALUES "
                                 "(?,?,?,?,?,?,?,?);",
                                 -1, &stmt, nullptr) == SQLITE_OK;
    for (size_t r = 0; ok && r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        // Numbers are parsed from text inside the loop on purpose: the wrapper receives the same
        // strings, so the conversion belongs in the baseline as well.
        sqlite3_bind_int64(stmt, 1, std::strtoll(row[0].c_str(), nullptr, 10));
        sqlite3_bind_int64(stmt, 2, std::strtoll(row[1].c_str(), nullptr, 10));
        // SQLITE_STATIC avoids a copy and is valid because the caller's rows outlive the
        // statement.
        sqlite3_bind_text(stmt, 3, row[2].data(), static_cast<int>(row[2].size()), SQLITE_STATIC);
        sqlite3_bind_double(stmt, 4, std::strtod(row[3].c_str(), nullptr));
        sqlite3_bind_int64(stmt, 5, std::strtoll(row[4].c_str(), nullptr, 10));
        sqlite3_bind_text(stmt, 6, row[5].data(), static_cast<int>(row[5].size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 7, row[6].data(), static_cast<int>(row[6].size()), SQLITE_STATIC);
        ok = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK &&
             sqlite3_clear_bindings(stmt) == SQLITE_OK;
    }
    // The last step has already been reset, so the statement doesn't hold up the COMMIT; it must
    // be finalized before the close.
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// Opens and closes its own connection; plainFill opens the file again. The close also runs after a
// failed open, since SQLite usually hands back a handle then too.
bool plainCreate(const std::string& path) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

void BM_getDataById_wrapper(benchmark::State& state) {
    // Starts from no file, so createTable can't meet a table left by another benchmark or
    // repetition. Creating and filling it lies outside the timed loop.
    std::filesystem::remove(wrapperFile());
    sqliteDAO dao = makeDao();
    if (dao.createTable() != 0 || dao.insertParseData(makeRows(kLookupRows)) != 0) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state) {
        sqliteDAO::Record row = dao.getDataById(kLookupId);
        // Keeps the compiler from dropping a lookup whose result is otherwise hardly used.
        benchmark::DoNotOptimize(row);
        // Stops on a record without all eight columns, so a lookup that found nothing can't pass
        // for a fast one.
        if (row.size() != kNames.size()) {
            state.SkipWithError("row missing");
            break;
        }
    }
}

// The same open-select-close with plain SQLite calls; key is null for the unencrypted file. cachedCodec
// picks the wrapper's codec, otherwise the key goes to the built-in AES-128 cipher (same file format).
void plainLookup(benchmark::State& state, const std::string& path, const char* key,
                 bool cachedCodec = false) {
    const std::string sql = "select * from master where id = " + std::to_string(kLookupId);
    for (auto _ : state) {
        std::map<std::string, std::string> row;
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        if (key) {
            if (cachedCodec) {
                // The codec has to be chosen before sqlite3_key, which sets up encryption with
                // whichever cipher is selected at that moment.
                Aes128Codec::select(db);
            }
            // Opening doesn't read the file yet; the key must be in place before the select below
            // reads its first page.
            sqlite3_key(db, key, 12);
        }
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        // One step is enough, as id is the primary key and matches at most one row.
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The text is fetched before its byte count, because SQLite converts numbers to
                // text in this call and the count then refers to the converted form. Id 250
                // arrives as "250", and a NULL becomes an empty string.
                const unsigned char* text = sqlite3_column_text(stmt, i);
                row[sqlite3_column_name(stmt, i)] =
                    text ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, i)))
                         : std::string();
            }
        }
        // The statement goes first; sqlite3_close fails while one is still open.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        benchmark::DoNotOptimize(row);
        if (row.size() != kNames.size()) {
            state.SkipWithError("row missing");
            break;
        }
    }
}

void BM_getDataById_plain(benchmark::State& state) {
    std::filesystem::remove(plainFile());
    // Same rows and same lookup as the wrapper's benchmark, but with a null key, so no cipher
    // takes part. This is the denominator of the lookup ratios.
    if (!plainCreate(plainFile()) || !plainFill(plainFile(), makeRows(kLookupRows))) {
        state.SkipWithError("set-up failed");
        return;
    }
    plainLookup(state, plainFile(), nullptr);
}

// Plain calls on the encrypted file with the wrapper's codec: separates the codec's share from the wrapper's
// own.
void BM_getDataById_keyed(benchmark::State& state) {
    std::filesystem::remove(wrapperFile());
    // The wrapper writes the encrypted file; only the lookups use plain calls.
    sqliteDAO dao = makeDao();
    if (dao.createTable() != 0 || dao.insertParseData(makeRows(kLookupRows)) != 0) {
        state.SkipWithError("set-up failed");
        return;
    }
    plainLookup(state, wrapperFile(), kKey, true);
}

// The same with the built-in cipher, which derives the key again on every connection.
void BM_getDataById_builtin(benchmark::State& state) {
    std::filesystem::remove(wrapperFile());
    sqliteDAO dao = makeDao();
    if (dao.createTable() != 0 || dao.insertParseData(makeRows(kLookupRows)) != 0) {
        state.SkipWithError("set-up failed");
        return;
    }
    plainLookup(state, wrapperFile(), kKey, false);
}

void BM_insertParseData_wrapper(benchmark::State& state) {
    const auto& rows = importRows();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(wrapperFile());
        // Each pass gets a new file, table and wrapper object while the clock is stopped, so only
        // insertParseData is timed. A failed creation is reported after the clock resumes.
        sqliteDAO dao = makeDao();
        const bool created = dao.createTable() == 0;
        state.ResumeTiming();
        if (!created || dao.insertParseData(rows) != 0) {
            state.SkipWithError("import failed");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_insertParseData_plain(benchmark::State& state) {
    const auto& rows = importRows();
    for (auto _ : state) {
        // Mirrors the wrapper's loop: file and table are made untimed. The timed part includes
        // opening and closing the connection, since plainFill does both.
        state.PauseTiming();
        std::filesystem::remove(plainFile());
        const bool created = plainCreate(plainFile());
        state.ResumeTiming();
        if (!created || !plainFill(plainFile(), rows)) {
            state.SkipWithError("fill failed");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// Repetitions run interleaved in random order (see main), so load from other processes on the machine
// falls on both sides of a ratio alike; the ratios compare medians.
BENCHMARK(BM_getDataById_plain)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(15);
// Lookups are short, so the library repeats them for at least 0.2 s per repetition. An import
// handles 200,000 rows, so one iteration per repetition is enough there.
BENCHMARK(BM_getDataById_keyed)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(15);
BENCHMARK(BM_getDataById_builtin)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(15);
BENCHMARK(BM_getDataById_wrapper)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(15);
BENCHMARK(BM_insertParseData_plain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_insertParseData_wrapper)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

// Keeps the median time per iteration of each benchmark so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Keeps only medians over the repetitions and skips failed runs, so a benchmark that
            // failed has no entry and its ratio becomes -1.
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The time is in the benchmark's own unit, so a ratio is meaningful only between
                // benchmarks registered with the same one: microseconds for lookups, milliseconds
                // for imports.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // -1 when either side didn't run.
    double ratio(const std::string& over, const std::string& under) const {
        // Names come without the BM_ prefix. Medians of 60 and 50 give 1.2; a zero denominator
        // also yields -1.
        auto a = medians.find("BM_" + over);
        auto b = medians.find("BM_" + under);
        return a != medians.end() && b != medians.end() && b->second > 0 ? a->second / b->second : -1;
    }

    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lirra-bench-XXXXXX").string();
    // mkdtemp creates the directory and replaces the X characters in place, which is why the
    // pattern is a modifiable string.
    if (!mkdtemp(&pattern[0])) {
        std::perror("mkdtemp");
        return 1;
    }
    workDir() = pattern + "/";
    // Path and key must be set before any benchmark runs, because the wrapper is given neither
    // directly.
    engine::FileUtils::getInstance()->setWritablePath(workDir());
    BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, kKey);

    // Defaults first, so flags given on the command line win.
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    // Skips argv[0], which is already the first element.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("ratio getDataById: %.3f (target <= 1.2)\n",
                reporter.ratio("getDataById_wrapper", "getDataById_plain"));
    // The two figures multiply to the first ratio: a codec share of 1.10 and a wrapper share of
    // 1.05 would give 1.155 overall.
    std::printf("  of which the codec (plain calls, keyed file): %.3f; the wrapper over those: %.3f\n",
                reporter.ratio("getDataById_keyed", "getDataById_plain"),
                reporter.ratio("getDataById_wrapper", "getDataById_keyed"));
    std::printf("  the built-in cipher instead (plain calls, keyed file): %.3f\n",
                reporter.ratio("getDataById_builtin", "getDataById_plain"));
    std::printf("ratio insertParseData: %.3f (target <= 1.6)\n",
                reporter.ratio("insertParseData_wrapper", "insertParseData_plain"));
    // The overload with an error code doesn't throw, so a directory that can't be removed leaves
    // the exit status at 0.
    std::error_code ec;
    std::filesystem::remove_all(workDir(), ec);
    return 0;
}
