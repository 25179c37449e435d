/*
 * Checks how a comma-separated field list becomes a vector of names, then checks the shared lists
 * built that way. Entries are looked up by position, so a name that is added, lost or moved shifts
 * the ones behind it.
 */
#include "DataModel/DAO/FieldName.h"

#include <gtest/gtest.h>

TEST(FieldName, SplitsAtEveryCommaTrimsAndKeepsTheEmptyLastEntry) {
    // The entry count is the number of commas plus one: two commas give three entries, the last
    // one empty.
    EXPECT_EQ(__FieldName("id, message,").names, (std::vector<std::string>{"id", "message", ""}));
    EXPECT_EQ(__FieldName("  a ,\tb\n,c ,").names, (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(__FieldName("a").names, (std::vector<std::string>{"a"}));
    EXPECT_EQ(__FieldName("").names, (std::vector<std::string>{""}));
    // Only the ends of an entry are trimmed away; an empty entry in the middle keeps its place.
    EXPECT_EQ(__FieldName("a,,b,").names, (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(FieldName, TheFourteenListsHaveTheirNamesAtTheirIndexes) {
    struct Case {
        const char* list;
        const __FieldName& field;
        size_t names; // without the empty last entry
        size_t index;
        const char* name;
    };
    // The index is the last name in each list except player, where 27 lies inside the 32.
    const Case cases[] = {
        {"word_message", kFieldWordMessage, 2, 1, "message"},
        {"word_item", kFieldWordItem, 3, 2, "description"},
        {"word_chara", kFieldWordChara, 17, 16, "friend_like_cancel_msg"},
        {"word_chara_*_msg", kFieldWordCharaMsg, 4, 3, "word"},
        {"word names", kFieldWordNameList, 2, 1, "name"},
        {"playerSetting", kFieldPlayerSetting, 5, 4, "notice"},
        {"player", kFieldPlayer, 32, 27, "userName"},
        {"playerChara", kFieldPlayerChara, 13, 12, "isAddedFirstLongChat"},
        {"playerItem", kFieldPlayerItem, 1, 0, "itemId"},
        {"playerTalk", kFieldPlayerTalk, 2, 1, "isCorrect"},
        {"playerInformation", kFieldPlayerInformation, 1, 0, "id"},
        {"playerStory", kFieldPlayerStory, 7, 6, "isWatched"},
        {"playerChatHistory", kFieldPlayerChatHistory, 8, 7, "json"},
        {"PlayerChatTLHistory", kFieldPlayerChatTLHistory, 3, 2, "msgAt"},
    };
    for (const Case& c : cases) {
        // Must stop the test on a mismatch, because the lines below index up to c.names.
        ASSERT_EQ(c.field.size(), c.names + 1) << c.list;
        EXPECT_EQ(c.field[c.index], c.name) << c.list;
        EXPECT_EQ(c.field[c.names], "") << c.list;
        for (size_t i = 0; i < c.names; ++i) {
            EXPECT_FALSE(c.field[i].empty()) << c.list << " " << i;
            // A space inside a name means that two names have lost the comma between them.
            EXPECT_EQ(c.field[i].find(' '), std::string::npos) << c.list << " " << i;
        }
    }
}
