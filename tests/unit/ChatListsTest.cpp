/*
 * Checks the lists that ChatService builds for the chat screens: friends, talks, time line and
 * notices, plus text conversion and the tutorial gate. A test writes master rows and, where
 * needed, stored posts into a ChatWorld, then calls start() and compares what the service returns.
 * That order matters, because the service works from what it finds at start. Helpers reduce the
 * lists to plain numbers, so a whole order is compared in one line. Random placement is driven by
 * seeds, and dates count from the fixed time kT0.
 */
#include "Data/GameData.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "Service/ChatService.h"
#include "Utils/RandomSource.h"
#include "engine/DeviceClock.h"
#include "support/ChatWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each fresh generator takes the next seed, so a redraw differs from the draw before it.
void seed(uint32_t value) {
    // The lambda keeps its own copy of value and raises it after use: seed(5) gives the first
    // generator 5 and the second 6. With a constant source, code that redraws through a fresh
    // generator until the result differs would get the same number for ever.
    RandomSource::setSeedSourceForTesting([value]() mutable { return value++; });
}

// Writes straight to the player's history table, past the service. Posts stored before start() are
// therefore found as history from an earlier session.
void storePost(int chatTimeLineId, long msgAt) {
    PlayerChatTLHistoryEntity row;
    row.chatTimeLineId = chatTimeLineId;
    row.msgAt = static_cast<int32_t>(msgAt);
    PlayerChatTLHistoryDAO::getInstance()->updateData(row);
}

// The ad post becomes 0, so its place stays visible in a comparison of ids; the posts in these
// tests count from 1 and can't be confused with it.
std::vector<int> postIds(const std::vector<ChatTimeLineItemDTO>& list) {
    std::vector<int> out;
    for (const auto& item : list) {
        out.push_back(item.isAd ? 0 : item.chatTimeLineId);
    }
    return out;
}

// Where the promotion and in-feed entries stand, counted in character entries before them.
struct Slots {
    // -1 means the entry is absent. It can't be 0, since 0 is a real place: before the first
    // character.
    int pr = -1;
    int infeed = -1;
    std::vector<int> charas;
};

// Entries that are neither promotion nor in-feed count as characters. Character 1, promotion,
// character 2, in-feed gives pr = 1 and infeed = 2: the promotion doesn't shift the in-feed count,
// so the two places can be checked independently.
Slots slotsOf(const std::vector<ChatTalkTopItemDTO>& list) {
    Slots s;
    for (const auto& item : list) {
        const int before = static_cast<int>(s.charas.size());
        if (item.itemType == kTopItemPR) {
            s.pr = before;
        } else if (item.itemType == kTopItemInfeed) {
            s.infeed = before;
        } else {
            s.charas.push_back(item.charaId);
        }
    }
    return s;
}

} // namespace

// Seven characters give both slots room to move. The bounds inside the loop show that no draw
// leaves the allowed range, and the sets after it show that the draws reach the whole range.
TEST(ChatTopLists, FriendsListPlacesThePromotionAndTheInfeedSlotApart) {
    ChatWorld world;
    world.writeCharas({{"1", "0", "0", "0"},
                       {"2", "0", "600", "300"},
                       {"3", "0", "600", "300"},
                       {"4", "0", "600", "300"},
                       {"5", "0", "600", "300"},
                       {"6", "0", "600", "300"},
                       {"7", "0", "600", "300"}});
    // The second value turns the in-feed slot on. The tests below that write 0 there expect no
    // such entry.
    world.writeChatSetting({"1", "1", "5", "100", "3600", "0"});
    world.writeChatPR({{"1", "Shop", "Come by", "pr.png", "https://example.invalid/a"}});
    ChatService* chat = world.start();
    std::set<int> prSeen, infeedSeen;
    // The seeds are fixed, so a failure repeats on the next run. Two hundred draws are plenty to
    // hit each of five and three places.
    for (uint32_t s = 0; s < 200; ++s) {
        seed(s);
        const Slots friends = slotsOf(chat->getFriendsItemList());
        EXPECT_EQ(friends.charas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
            << "friends stay in character order";
        EXPECT_GE(friends.infeed, 2);
        EXPECT_LE(friends.infeed, 4);
        // With n = 7 characters the promotion range [1, n - 2] is 1 to 5, so at least one
        // character stands before it and two after it.
        EXPECT_GE(friends.pr, 1);
        EXPECT_LE(friends.pr, 5);
        // Equal counts would mean that no character stands between the two entries, so this also
        // rules out neighbours.
        EXPECT_NE(friends.pr, friends.infeed);
        prSeen.insert(friends.pr);
        infeedSeen.insert(friends.infeed);

        const Slots talk = slotsOf(chat->getTalkTopItemList());
        EXPECT_EQ(talk.pr, -1) << "the Talk list never carries the promotion";
        EXPECT_NE(talk.infeed, -1);
        EXPECT_EQ(talk.charas.front(), 1) << "Ren has the newest message";
    }
    // The exact sizes matter: 5 places from 1 to 5 and 3 places from 2 to 4. A smaller set would
    // mean that an end of the range is out of reach.
    EXPECT_EQ(prSeen.size(), 5u);
    EXPECT_EQ(infeedSeen.size(), 3u);
    const auto& friends = chat->getFriendsItemList();
    for (const auto& item : friends) {
        if (item.itemType == kTopItemPR) {
            EXPECT_EQ(item.name, "Shop");
            EXPECT_EQ(item.linkUrl, "https://example.invalid/a");
            EXPECT_EQ(item.thumbnail, "pr.png");
        }
        // Name, phrase and picture come from the character's own data. The talk type stays None
        // here, even for a character who has a talk.
        if (item.charaId == 2) {
            EXPECT_EQ(item.name, "Sora");
            EXPECT_EQ(item.friendNameSub, "subSora");
            EXPECT_EQ(item.friendPhrase, "phraseSora");
            EXPECT_EQ(item.friendsPic, "pic_02.png");
            EXPECT_EQ(item.chatTalkType, kChatTalkTypeNone);
        }
    }
}

// Two separate causes are tested together. The promotion has a complete row with a link and is
// left out only for lack of room: n = 2 makes the range [1, 0]. The in-feed slot is switched off
// by the setting.
TEST(ChatTopLists, ShortListsAndHiddenSlotsAddNothingAndNeverHang) {
    ChatWorld world;
    world.writeCharas({{"1", "0", "0", "0"}, {"2", "0", "600", "300"}});
    world.writeChatSetting({"1", "0", "5", "100", "3600", "0"});
    world.writeChatPR({{"1", "Shop", "Come by", "pr.png", "https://example.invalid/a"}});
    ChatService* chat = world.start();
    // Two characters leave no place for the promotion in [1, n - 2].
    const Slots friends = slotsOf(chat->getFriendsItemList());
    EXPECT_EQ(friends.charas, (std::vector<int>{1, 2}));
    EXPECT_EQ(friends.pr, -1);
    EXPECT_EQ(friends.infeed, -1) << "the in-feed slot is hidden";
}

// The world's own three characters leave exactly one place, [1, 1], so the promotion would fit.
// Its empty last value, the link, is what keeps it out, and the list holds just the characters.
TEST(ChatTopLists, APromotionWithoutAnAndroidLinkIsLeftOut) {
    ChatWorld world;
    world.writeChatSetting({"1", "0", "5", "100", "3600", "0"});
    world.writeChatPR({{"1", "Shop", "Come by", "pr.png", ""}});
    ChatService* chat = world.start();
    EXPECT_EQ(slotsOf(chat->getFriendsItemList()).pr, -1);
    EXPECT_EQ(chat->getFriendsItemList().size(), 3u);
}

TEST(ChatTopLists, AnEntryShowsTheLastUnreadTextUntilTheRoomIsOpened) {
    ChatWorld world;
    ChatService* chat = world.start();
    world.tick(30); // greeting and question unread, the turn open
    // The pointer is used after the loop, so it relies on the service keeping the list it hands
    // out. All reads through it come before the next request for the list.
    const ChatTalkTopItemDTO* ren = nullptr;
    for (const auto& item : chat->getTalkTopItemList()) {
        ren = item.charaId == 1 ? &item : ren;
    }
    ASSERT_NE(ren, nullptr);
    EXPECT_EQ(ren->msg, "How are you?");
    // The greeting came at kT0 and the question at kT0 + 30. Both count as unread, while text and
    // time are those of the later one.
    EXPECT_EQ(ren->unreadCount, 2);
    EXPECT_EQ(ren->lastMsgAt, ChatWorld::kT0 + 30);
    EXPECT_EQ(ren->chatTalkType, kChatTalkTypeLong);
    EXPECT_FALSE(ren->isWaitingAnswer) << "unread messages come first";

    std::vector<ChatRoomMsgItemDTO> fresh, answers;
    // Opening the room marks its messages as read. The count drops from 2 to 0, the last text
    // stays, and only now may the entry say that an answer is awaited.
    chat->getRoomMsgHistoryForDisplayWait(charaItem(1), fresh, answers);
    for (const auto& item : chat->getTalkTopItemList()) {
        if (item.charaId == 1) {
            EXPECT_EQ(item.unreadCount, 0);
            EXPECT_EQ(item.msg, "How are you?");
            EXPECT_TRUE(item.isWaitingAnswer);
        }
    }
}

// Forty stored posts exceed the limit of thirty. Times rise with the id, so posts 11 to 40 are
// kept and 1 to 10 fall out.
TEST(ChatTimeLine, TheDisplayShowsTheNewestThirtyWithTheAdPostSecond) {
    ChatWorld world;
    std::vector<std::vector<std::string>> posts;
    for (int id = 1; id <= 40; ++id) {
        posts.push_back({std::to_string(id), "2", "img.png", "post " + std::to_string(id), "1", ""});
    }
    world.writeTimeLine(posts);
    for (int id = 1; id <= 40; ++id) {
        storePost(id, ChatWorld::kT0 - 1000 + id);
    }
    ChatService* chat = world.start();
    ASSERT_EQ(chat->getTimeLineCache().size(), 30u) << "the cache reads the 30 newest rows";
    std::vector<ChatTimeLineItemDTO> shown;
    chat->getTimeLineHistoryForDisplay(shown);
    ASSERT_EQ(shown.size(), 31u);
    // The display runs newest first with the ad at index 1. From index 2 on, the post is 41 minus
    // the index: 39 at 2 and 11 at 30.
    EXPECT_EQ(shown[0].chatTimeLineId, 40);
    EXPECT_EQ(shown[0].name, "Sora");
    EXPECT_EQ(shown[0].thumbnail, "tmb_02.png");
    EXPECT_TRUE(shown[1].isAd);
    // The ad has no time of its own and takes that of the post above it. Its id of -1 marks an
    // entry without a stored row.
    EXPECT_EQ(shown[1].msgAt, shown[0].msgAt);
    EXPECT_EQ(shown[1].thumbnail, "chat_tmb_ad.png");
    EXPECT_EQ(shown[1].id, -1);
    EXPECT_EQ(shown[2].chatTimeLineId, 39);
    EXPECT_EQ(shown[30].chatTimeLineId, 11);
}

TEST(ChatTimeLine, AShortTimeLineIsToppedUpToThreeAndLockedPostsStayHidden) {
    ChatWorld world;
    // Post 3 is locked to Mondays (the clock stands on a Wednesday).
    world.writeTimeLine({{"1", "2", "a.png", "one", "1", ""},
                         {"2", "3", "b.png", "two", "1", ""},
                         {"3", "2", "c.png", "three", "1", "月"}});
    storePost(3, ChatWorld::kT0 - 30);
    storePost(1, ChatWorld::kT0 - 20);
    storePost(2, ChatWorld::kT0 - 10);
    ChatService* chat = world.start();
    // The cache runs oldest first, the reverse of the display. Post 3 has a stored row, yet its
    // weekday lock keeps it out even here.
    ASSERT_EQ(postIds(chat->getTimeLineCache()), (std::vector<int>{1, 2}));

    std::vector<ChatTimeLineItemDTO> shown;
    chat->getTimeLineHistoryForDisplay(shown);
    // One post was added (never the locked one), dated now, stored, and shown first.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].chatTimeLineId, 3);
    EXPECT_EQ(shown[0].msgAt, ChatWorld::now());
    // An id above 0 shows that the added post was given a row in the table.
    EXPECT_GT(shown[0].id, 0);
    EXPECT_TRUE(shown[1].isAd);
    EXPECT_EQ(postIds({shown[2], shown[3]}), (std::vector<int>{2, 1}));
    EXPECT_EQ(shown[2].name, "Kai");
    // Three rows were stored above and one was added. The locked post is hidden, not deleted, so
    // it still counts.
    EXPECT_EQ(world.db.scalar("SELECT count(*) FROM PlayerChatTLHistory"), "4");
}

// The only post is locked, so there is nothing to top up with and the list stays below three. The
// ad has no post above it to take a time from, hence the current time.
TEST(ChatTimeLine, WithNoPostToShowOnlyTheAdPostDatedNowIsListed) {
    ChatWorld world;
    world.writeTimeLine({{"3", "2", "c.png", "three", "1", "月"}});
    ChatService* chat = world.start();
    std::vector<ChatTimeLineItemDTO> shown;
    chat->getTimeLineHistoryForDisplay(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isAd);
    EXPECT_EQ(shown[0].msgAt, ChatWorld::now());
}

TEST(ChatTimeLine, TheFiveNewestPostsAreNotRepeatedWhileOthersExist) {
    ChatWorld world;
    std::vector<std::vector<std::string>> posts;
    for (int id = 1; id <= 6; ++id) {
        posts.push_back({std::to_string(id), "2", "", "p", "1", ""});
        storePost(id, ChatWorld::kT0 - 100 + id);
    }
    world.writeTimeLine(posts);
    ChatService* chat = world.start();
    std::vector<int> next;
    // Six posts leave one candidate each time. After 1 is added the last five are 3, 4, 5, 6, 1,
    // which leaves 2, and so on. The result therefore needs no seed.
    for (int i = 0; i < 4; ++i) {
        chat->addNewTimeLine();
        next.push_back(chat->getTimeLineCache().back().chatTimeLineId);
    }
    // Posts 2 to 6 are the five newest, so 1 follows; then the oldest of the recent five each time.
    EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ChatText, NamesLineBreaksAndEmojiCodesAreConverted) {
    ChatWorld world;
    ChatService* chat = world.start();
    struct Case {
        const char* in;
        const char* out;
    };
    // In the first case the text holds a backslash and an n as two characters, not a line break.
    // The second uses the full-width tag and a yen sign for the backslash, with two codes in a
    // row. E036 has no emoji and stays as text.
    const Case cases[] = {
        {"Hi #name\\nE027", "Hi Mio\n💖"},
        {"＃ｎａｍｅ¥nE001E035", "Mio\n😂💮"},
        {"#name#name E036", "MioMio E036"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        chat->convertChatMsgForDisplay(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ChatOtherTab, NoticesCarryTheirUnreadMarkUntilRead) {
    ChatWorld world;
    // The rows are out of order on purpose. infoOrder decides the place, so id 2 comes before id
    // 1. Id 3 would lead with order 0, but its weekday lock drops it.
    world.db.write("information",
                   {{"id", MasterDatabase::kKey},
                    {"infoOrder", MasterDatabase::kInt},
                    {"title", MasterDatabase::kText},
                    {"unlock_DOW", MasterDatabase::kText}},
                   {{"1", "2", "later", ""}, {"2", "1", "first", ""}, {"3", "0", "Mondays", "月"}});
    ChatService* chat = world.start();
    const auto& items = chat->getOtherItemList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "first");
    EXPECT_TRUE(items[0].isUnread);
    EXPECT_EQ(chat->getUnReadChatOtherCount(), 2);
    // Reading one notice lowers the count by one only. The list is asked for again afterwards, so
    // the check sees the mark as the service now reports it.
    chat->setAlreadyReadChatOtherItem(items[0]);
    EXPECT_EQ(chat->getUnReadChatOtherCount(), 1);
    EXPECT_FALSE(chat->getOtherItemList()[0].isUnread);
}

TEST(ChatTopLists, OnlyTheChosenCharactersLongTalkIsTheTutorialTarget) {
    struct Case {
        bool finished;
        int charaId;
        int chatTalkType;
        bool target;
    };
    // Three conditions must hold together: tutorial unfinished, the player's own character, and a
    // long talk. The first row meets them all, and each other row breaks exactly one.
    const Case cases[] = {
        {false, 1, kChatTalkTypeLong, true},  {false, 1, kChatTalkTypeShort, false},
        {false, 1, kChatTalkTypeNone, false}, {false, 2, kChatTalkTypeLong, false},
        {true, 1, kChatTalkTypeLong, false},
    };
    ChatWorld world; // the player on character 1
    ChatService* chat = world.start();
    for (const Case& c : cases) {
        // getPlayerInfo is read into a copy, so the change counts only once it is set back. Each
        // case sets the flag itself and doesn't depend on the one before.
        PlayerEntity player = GameData::getInstance()->getPlayerInfo();
        player.isChatTutorialFinished = c.finished;
        GameData::getInstance()->setPlayerInfo(player);
        ChatTalkTopItemDTO item = charaItem(c.charaId);
        item.chatTalkType = c.chatTalkType;
        EXPECT_EQ(chat->isChatTutorialTarget(item), c.target)
            << c.finished << " " << c.charaId << " " << c.chatTalkType;
    }
}

TEST(ChatTopLists, TalkEntriesOpenAndTabsChangeOnlyAfterTheTutorial) {
    struct Case {
        bool finished;
        int charaId;
        int chatTalkType;
        bool opens;
    };
    // Before the tutorial ends only its target opens; afterwards any of these entries does, even
    // one without a talk. Changing tabs depends on the finished flag alone, whatever the entry is.
    const Case cases[] = {
        {false, 1, kChatTalkTypeLong, true},  {false, 1, kChatTalkTypeShort, false},
        {false, 2, kChatTalkTypeLong, false}, {true, 1, kChatTalkTypeLong, true},
        {true, 2, kChatTalkTypeShort, true},  {true, 3, kChatTalkTypeNone, true},
    };
    ChatWorld world; // the player on character 1
    ChatService* chat = world.start();
    for (const Case& c : cases) {
        PlayerEntity player = GameData::getInstance()->getPlayerInfo();
        player.isChatTutorialFinished = c.finished;
        GameData::getInstance()->setPlayerInfo(player);
        ChatTalkTopItemDTO item = charaItem(c.charaId);
        item.chatTalkType = c.chatTalkType;
        EXPECT_EQ(chat->canOpenTalkTopItem(item), c.opens)
            << c.finished << " " << c.charaId << " " << c.chatTalkType;
        EXPECT_EQ(chat->canChangeChatTab(), c.finished);
    }
}
