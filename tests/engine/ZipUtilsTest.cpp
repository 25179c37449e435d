/*
 * Checks that ZipUtils::readFirstEntry unpacks the first entry of an in-memory archive and refuses
 * bad input. Archives are built by libzip in a temporary directory and read back as bytes; broken
 * ones are made by hand or by altering a good one. Failures must return false, leave no old data
 * in the entry and log the reason.
 */
#include "engine/ZipUtils.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <zip.h>

namespace {

using engine::ZipUtils;

// Builds an archive with libzip and returns its bytes.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = true) {
    TempDir dir;
    const std::string path = dir.path() + "a.zip";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must stay alive until then.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 0);
    }
    // The archive is written here, so the file can't be read back any earlier.
    zip_close(z);
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

// The explicit length 14 keeps the zero byte and the two bytes after it; without it the string
// would end at the zero. They show that the data is handled by length, not as C text.
const std::string kPayload = std::string("{\"base\":[]}\0\x01\xff", 14) + std::string(5000, 'x');

TEST(ZipUtils, FirstEntryOnlyWithExactBytesStoredOrDeflated) {
    for (bool deflate : {true, false}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        const std::string zip = makeZip({{"master.json", kPayload}, {"second.json", "other"}}, deflate);
        ZipUtils::Entry entry;
        ASSERT_TRUE(ZipUtils::readFirstEntry(zip.data(), zip.size(), entry));
        EXPECT_EQ(entry.name, "master.json");
        EXPECT_EQ(entry.data, kPayload);
    }
    const std::string empty = makeZip({{"empty.json", ""}});
    ZipUtils::Entry entry;
    EXPECT_TRUE(ZipUtils::readFirstEntry(empty.data(), empty.size(), entry));
    EXPECT_EQ(entry.name, "empty.json");
    EXPECT_EQ(entry.data, "");
}

TEST(ZipUtils, BadBodiesFailCleanlyWithALogLine) {
    const std::string good = makeZip({{"a.json", kPayload}});
    // An end-of-directory signature plus 18 zero bytes is the 22-byte record of a valid archive
    // with no entries.
    std::string noEntries("PK\x05\x06", 4);
    noEntries += std::string(18, '\0');
    // Flip bytes inside the first entry's compressed data: after its local header, name and extra field.
    std::string damaged = good;
    // Zip fields are little-endian. The casts stop bytes above 0x7f from being sign-extended and
    // spoiling the sum.
    auto u16 = [&](size_t at) {
        return static_cast<unsigned char>(good[at]) | static_cast<unsigned char>(good[at + 1]) << 8;
    };
    // A local header has 30 fixed bytes, with the name length at offset 26 and the extra field
    // length at 28.
    const size_t dataStart = 30 + u16(26) + u16(28);
    for (size_t i = dataStart + 4; i < dataStart + 20; ++i) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    struct Case {
        const char* what;
        std::string body;
        const char* why;
    };
    // Truncation loses the directory at the end, so the archive doesn't open; the damaged one
    // opens and fails only when its data is unpacked.
    const Case cases[] = {
        {"empty body", "", "empty body"},
        {"not a zip", "<html>500</html>", "not a zip archive"},
        {"archive without entries", noEntries, "no entries"},
        {"truncated", good.substr(0, good.size() / 2), "not a zip archive"},
        {"damaged data", damaged, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Starts with old content to prove that a failed read clears both fields.
        ZipUtils::Entry entry{"stale", "stale"};
        EXPECT_FALSE(ZipUtils::readFirstEntry(c.body.data(), c.body.size(), entry));
        EXPECT_EQ(entry.name, "");
        EXPECT_EQ(entry.data, "");
        EXPECT_TRUE(log.contains(c.why)) << log.text();
    }
    ZipUtils::Entry entry;
    EXPECT_FALSE(ZipUtils::readFirstEntry(nullptr, 10, entry));
}

TEST(ZipUtils, EntryAboveTheCapIsRefused) {
    const std::string zip = makeZip({{"big.json", std::string(1000, 'a')}});
    ZipUtils::Entry entry;
    // The cap is inclusive and counts unpacked bytes: 1000 repeated letters deflate to far less
    // than 999, yet a cap of 999 refuses them.
    EXPECT_TRUE(ZipUtils::readFirstEntry(zip.data(), zip.size(), entry, 1000));
    LogCapture log;
    EXPECT_FALSE(ZipUtils::readFirstEntry(zip.data(), zip.size(), entry, 999));
    EXPECT_TRUE(log.contains("too large")) << log.text();
}

} // namespace
