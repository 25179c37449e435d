/*
 * Builds zip archives in memory, scrambles their contents with a one-byte XOR and feeds them to
 * the archive reader as if they were downloads. The scramble byte lives in the shared build
 * settings, so the fixture sets it before each test, and the last test clears it to see the reader
 * refuse.
 */
#include "Framework/ArchiveContainer.h"
#include "Utils/BuildSettings.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

const unsigned char kScramble = 0x5a;

// XOR with a fixed byte undoes itself, so the same function would also unscramble: 'a' is 0x61,
// 0x61 ^ 0x5a is 0x3b, and 0x3b ^ 0x5a is 0x61 again.
std::string scrambled(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kScramble);
    }
    return text;
}

// A zip in memory with the entries in order.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's reference to the source. The extra reference keeps the
    // buffer alive so that the finished bytes can be read from it.
    zip_source_keep(buffer);
    for (const auto& [name, data] : entries) {
        // libzip never frees an empty buffer, so an empty entry gets none.
        void* copy = data.empty() ? nullptr : std::malloc(data.size());
        if (copy) {
            std::memcpy(copy, data.data(), data.size());
        }
        // The last argument of zip_source_buffer hands the malloc'ed copy to libzip, which frees
        // it.
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, copy, data.size(), 1), 0);
    }
    zip_close(zip);
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(st.size);
        zip_source_read(buffer, &out[0], st.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

class ArchiveContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSettings::getInstance()->set(BuildSettings::kArchiveScrambleByte, std::to_string(kScramble));
    }
};

} // namespace

TEST_F(ArchiveContainerTest, ReadsOnlyTheFirstEntryAndUnscramblesExactlyItsBytes) {
    // A NUL, the scramble byte itself (which turns into NUL) and UTF-8 must all survive.
    const std::string text = std::string("{\"gameMaster\":\"柊\"}\0Z\x5a", 23);
    const std::string body =
        makeZip({{"master.json", scrambled(text)}, {"other.json", scrambled("{\"b\":2}")}});
    std::string json = "stale";
    ASSERT_TRUE(ArchiveContainer::readFirstEntry(body, json));
    EXPECT_EQ(json, text);
    // The JSON takes 20 bytes, three of them for the kanji. The NUL and two 0x5a bytes ('Z' is
    // 0x5a too) make 23.
    EXPECT_EQ(json.size(), 23u);
}

TEST_F(ArchiveContainerTest, BrokenDownloadsFailCleanly) {
    const std::string good = makeZip({{"a.json", scrambled("{}")}});
    // The end-of-directory record alone: a valid archive without entries.
    const std::string noEntry = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"empty body", ""},
        {"not a zip", "<html>503 Service Unavailable</html>"},
        {"truncated zip", good.substr(0, good.size() / 2)},
        {"no entry", noEntry},
        {"entry without data", makeZip({{"a.json", ""}})},
        {"entry above the size cap", makeZip({{"bomb.json", std::string(65u * 1024 * 1024, '\0')}})},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Filled beforehand so that a failure which leaves old contents in place is noticed.
        std::string json = "stale";
        EXPECT_FALSE(ArchiveContainer::readFirstEntry(c.body, json)) << c.what;
        EXPECT_TRUE(json.empty()) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
    }
}

TEST_F(ArchiveContainerTest, RefusesWithoutAScrambleByte) {
    BuildSettings::getInstance()->set(BuildSettings::kArchiveScrambleByte, "");
    std::string json;
    LogCapture log;
    // The archive itself is well formed, so only the cleared setting can cause the refusal.
    EXPECT_FALSE(ArchiveContainer::readFirstEntry(makeZip({{"a.json", scrambled("{}")}}), json));
    EXPECT_TRUE(log.contains("scramble byte is not set"));
}
