/*
 * Checks the three sources WordData draws its texts from. Numbered codes go to the word_message
 * table, startup codes to the packaged property list plist/info.plist, and character words to
 * tables filtered by character and stage group. The fixture prepares the storage settings and
 * table handles, after which a test fills the tables it needs and asks the shared WordData
 * instance. What is missing or malformed gives an empty text or list, and several tests count log
 * lines to pin down when that is reported.
 */
#include "Data/WordData.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WordTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Googletest builds a new fixture for each test, so each one starts with its own temporary
// directory and the tables filled by an earlier test are not in it.
class WordDataTest : public ::testing::Test {
protected:
    // Writable path and key are process-wide settings that other tests change as well, so they are
    // set again here before the table handles are named.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
        WordTables::nameHandles();
    }

    TempDir dir;
};

} // namespace

// Codes start at 0 but row ids at 1, so code n reads row n + 1: code 0 gives "message 1" and code
// 24 gives "message 25". The 25 rows cover exactly the codes the loop asks for.
TEST_F(WordDataTest, TableCodesReadTheMessageRowOneAbove) {
    std::vector<std::vector<std::string>> rows;
    for (int id = 1; id <= 25; ++id) {
        rows.push_back({std::to_string(id), "message " + std::to_string(id)});
    }
    WordTables::fill("word_message", {"id", "message"}, rows);
    WordData* words = WordData::getInstance();
    for (int code = 0; code <= 24; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(words->getWord(static_cast<WordData::kWord>(code)), "message " + std::to_string(code + 1));
    }
}

TEST_F(WordDataTest, MissingRowOrTableGivesEmptyText) {
    WordData* words = WordData::getInstance();
    EXPECT_EQ(words->getWord(static_cast<WordData::kWord>(3)), ""); // no table yet
    WordTables::fill("word_message", {"id", "message"}, {{"1", "only"}});
    EXPECT_EQ(words->getWord(static_cast<WordData::kWord>(0)), "only");
    // Code 1 asks for id 2, which the one-row table doesn't have.
    EXPECT_EQ(words->getWord(static_cast<WordData::kWord>(1)), "");
}

TEST_F(WordDataTest, CharacterListsKeepTableOrderAndSkipEmptyNames) {
    WordTables::fill("word_chara", {"charaId", "name", "feverEnd"},
                     {{"1", "A", "end of A"}, {"2", "B", "end of B"}, {"3", "C", ""}});
    WordTables::fill("word_chara_chat_ignore_msg", {"id", "charaId", "stageGroup", "word"},
                     {{"4", "1", "0", "busy?"}, {"5", "2", "0", "hello?"}});
    WordTables::fill("word_blockedUserName", {"id", "name"}, {{"1", "admin"}, {"2", ""}, {"3", "運営"}});
    WordData* words = WordData::getInstance();

    EXPECT_EQ(words->getCharaWordFeverEnd(2), std::vector<std::string>{"end of B"});
    // Character 3 has a row with an empty text, so the list holds one empty string. Character 9
    // has no row at all, so its list is empty; a caller can tell the two apart.
    EXPECT_EQ(words->getCharaWordFeverEnd(3), std::vector<std::string>{""});
    EXPECT_TRUE(words->getCharaWordFeverEnd(9).empty());

    // The lookup is by the id column and not by charaId: row 5 belongs to character 2.
    EXPECT_EQ(words->getChatIgnoreMsgById(5), "hello?");
    EXPECT_EQ(words->getChatIgnoreMsgById(6), "");

    // The list is appended to, so "kept" has to survive in front, and the row with the empty name
    // is left out.
    std::vector<std::string> names{"kept"};
    words->getBlockedUserNameList(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "admin", "運営"}));
}

// No table is filled here, so these texts must be available without the database.
TEST_F(WordDataTest, StartupCodesComeFromThePackagedPropertyListBeforeAnyMasterData) {
    WordData* words = WordData::getInstance();
    LogCapture log;
    const std::string http = words->getWord(WordData::kWordHttpError);
    EXPECT_EQ(http, "通信に失敗しました。\n通信環境の良い場所で\nもう一度お試しください。");
    // Collects the texts seen so far. A code that fell back on another code's text would be
    // non-empty yet found here.
    std::vector<std::string> seen{http};
    for (auto code : {WordData::kWordMasterOld, WordData::kWordSuggestUpdate, WordData::kWordMustUpdate,
                      WordData::kWordEnforceUpdate}) {
        SCOPED_TRACE(code);
        const std::string text = words->getWord(code);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << "each code has its own text";
        seen.push_back(text);
    }
    EXPECT_EQ(log.failuresIn("getStartupWord"), 0) << log.text();
}

TEST_F(WordDataTest, BrokenPropertyListGivesEmptyTextAndALogLine) {
    struct Case {
        const char* name;
        const char* body; // the root dictionary's content
    };
    // Each body breaks the path jp, word, http_error at one step, either by leaving the key out or
    // by giving the value the wrong type.
    const Case cases[] = {
        {"no jp", "<key>en</key><dict/>"},
        {"jp not a dictionary", "<key>jp</key><string>word</string>"},
        {"no word", "<key>jp</key><dict><key>words</key><dict/></dict>"},
        {"word is an array", "<key>jp</key><dict><key>word</key><array><string>x</string></array></dict>"},
        {"key missing",
         "<key>jp</key><dict><key>word</key><dict><key>master_old</key><string>m</string></dict></dict>"},
        {"value not text",
         "<key>jp</key><dict><key>word</key><dict><key>http_error</key><dict/></dict></dict>"},
    };
    TempDir assets;
    // Redirects asset lookups to the temporary directory, so the property list written there is
    // read in place of the packaged one.
    engine::FileUtils::getInstance()->setAssetRoot(assets.path());
    std::filesystem::create_directories(assets.path() + "plist");
    WordData* words = WordData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string plist =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>") + c.body +
            "</dict></plist>";
        ASSERT_TRUE(
            engine::FileUtils::getInstance()->writeStringToFile(plist, assets.path() + "plist/info.plist"));
        // Created anew for each case, so exactly one failure line per call is expected rather than
        // a running total.
        LogCapture log;
        EXPECT_EQ(words->getWord(WordData::kWordHttpError), "");
        EXPECT_EQ(log.failuresIn("getStartupWord"), 1) << log.text();
    }
    // The asset is read on every call, so a repaired file is seen at once.
    engine::FileUtils::getInstance()->writeStringToFile(
        "<plist><dict><key>jp</key><dict><key>word</key><dict><key>http_error</key><string>ok</string></"
        "dict></dict>"
        "</dict></plist>",
        assets.path() + "plist/info.plist");
    EXPECT_EQ(words->getWord(WordData::kWordHttpError), "ok");
    std::filesystem::remove(assets.path() + "plist/info.plist");
    // With the file gone, the text read a moment ago must not be served from memory.
    EXPECT_EQ(words->getWord(WordData::kWordHttpError), "");
}

// A stage is first mapped to its group; the result is the character's rows of that group together
// with those of group 0, in table order. Character 2 has rows in groups 0 to 3, and row 4 checks
// that other characters are filtered out.
TEST_F(WordDataTest, CharacterWordsTakeTheStagesGroupAndGroupZero) {
    const std::vector<std::string> columns{"id", "charaId", "stageGroup", "word"};
    const std::vector<std::vector<std::string>> rows{
        {"1", "2", "0", "any group"},   {"2", "2", "1", "group 1"},       {"3", "2", "2", "group 2"},
        {"4", "3", "2", "other chara"}, {"5", "2", "2", "group 2 again"}, {"6", "2", "3", "group 3"},
    };
    WordTables::fill("word_chara_tap_msg", columns, rows);
    // Holds a different text from the tap and care tables, so the result below also shows that the
    // kind of word selects the table.
    WordTables::fill("word_chara_stroke_msg", columns, {{"1", "2", "2", "stroke"}});
    WordTables::fill("word_chara_care_msg", columns, rows);
    WordTables::fill("word_chara_chat_ignore_msg", columns, {{"1", "2", "0", "ignored"}});
    WordData* words = WordData::getInstance();

    // Stage 7 is route group 2.
    EXPECT_EQ(words->getCharaWordList(WordData::kCharaWordCare, 2, 7),
              (std::vector<std::string>{"any group", "group 2", "group 2 again"}));
    // Stage 4 maps to group 1, so the rows with ids 1 and 2 are returned.
    const auto entities = words->getCharaWordEntityList(WordData::kCharaWordTap, 2, 4);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[1].id, 2);
    EXPECT_EQ(entities[1].stageGroup, 1);
    EXPECT_EQ(entities[1].word, "group 1");
    // Stages outside the routes (12, 13, 14) count as group 0.
    EXPECT_EQ(words->getCharaWordList(WordData::kCharaWordTap, 2, 13), std::vector<std::string>{"any group"});
    EXPECT_EQ(words->getCharaWordList(WordData::kCharaWordStroke, 2, 6), std::vector<std::string>{"stroke"});
    // The row is in group 0, so it comes along for stage 6 although that stage belongs to group 2.
    EXPECT_EQ(words->getCharaWordList(WordData::kCharaWordChatIgnore, 2, 6),
              std::vector<std::string>{"ignored"});

    LogCapture log;
    // The value 4 lies outside the known word kinds and has no table, so the call logs once and
    // gives an empty list.
    EXPECT_TRUE(
        words->getCharaWordEntityListByStageGroup(static_cast<WordData::kCharaWord>(4), 2, kStageGroup2)
            .empty());
    EXPECT_EQ(log.failuresIn("getCharaWordEntityListByStageGroup"), 1);
}
