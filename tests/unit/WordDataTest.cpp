#include "Data/WordData.h"
#include "Utils/BuildSettings.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WordTables.h"

#include <gtest/gtest.h>

namespace {

class WordDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        BuildSettings::getInstance()->set(BuildSettings::kDatabaseKey, "abcdefghijkl");
        WordTables::nameHandles();
    }

    TempDir dir;
};

} // namespace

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
    EXPECT_EQ(words->getCharaWordFeverEnd(3), std::vector<std::string>{""});
    EXPECT_TRUE(words->getCharaWordFeverEnd(9).empty());

    EXPECT_EQ(words->getChatIgnoreMsgById(5), "hello?");
    EXPECT_EQ(words->getChatIgnoreMsgById(6), "");

    std::vector<std::string> names{"kept"};
    words->getBlockedUserNameList(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "admin", "運営"}));
}
