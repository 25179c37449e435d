/*
 * Drives the chat service through a simulated world and clock, and checks when talks start, when
 * messages arrive and what the planner builds from table rows. Tables and player fields are
 * written first, then start() runs a first monitor tick; each later world tick moves the clock on
 * by one second before the monitor runs. A message goes from a room's reserved list to its unread
 * list when its time comes, and to the shown list when the room is opened. An open answer turn
 * stops that flow until an answer is set.
 */
#include "Data/GameData.h"
#include "Service/ChatService.h"
#include "Utils/RandomSource.h"
#include "engine/DeviceClock.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "support/ChatWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Room = ChatService::ChatRoomDTO;

// Gives the last room in the character's history, or null before a room exists. The pointer leads
// into the service's own list, so a test sees later ticks through it, but only while no room is
// added; after that the room has to be looked up again.
const Room* liveRoom(ChatService* chat, int charaId) {
    const auto& list = chat->getChatRoomHistory(charaItem(charaId));
    return list.empty() ? nullptr : &list.back();
}

std::vector<int> types(const std::vector<ChatRoomMsgItemDTO>& list) {
    std::vector<int> out;
    for (const auto& m : list) {
        out.push_back(m.msgItemType);
    }
    return out;
}

void setPlayerCharaFlag(int charaId, bool added) {
    PlayerCharaDTO row = GameData::getInstance()->getPlayerCharaInfo(charaId);
    row.isAddedFirstLongChat = added;
    GameData::getInstance()->updatePlayerCharaInfo(row);
}

// Plays Ren's talk to its end: greeting, question, answer, reply, then the room is opened.
void finishRensTalk(ChatWorld& world) {
    ChatService* chat = world.service();
    // The room may not exist on the first passes, hence the null check. The loop ends only once an
    // answer is offered, so the world must hold a talk for character 1 that contains a question.
    while (!liveRoom(chat, 1) || liveRoom(chat, 1)->answerMsgList.empty()) {
        world.tick();
    }
    ChatService::ChatRoomAnswerResultDTO out;
    chat->setRoomAnswerResult(charaItem(1), 0, out);
    while (!liveRoom(chat, 1)->isTalkCompleted) {
        world.tick();
    }
    std::vector<ChatRoomMsgItemDTO> shown, answers;
    // The two lists are not read; the call is made for its effect of opening the room, which moves
    // the unread messages to the shown list. Callers take the time of the last shown message as
    // the start of the next wait.
    chat->getRoomMsgHistoryForDisplay(charaItem(1), shown, answers);
}

} // namespace

TEST(ChatMonitor, NothingHappensBeforeTheFirstCharacterIsChosen) {
    ChatWorld world;
    world.setPlayer("firstCharaSelectedAt", "0");
    ChatService* chat = world.start();
    world.tick(5);
    EXPECT_TRUE(chat->getRoomLists().empty());

    // Choosing the first character stamps the time, saves it and starts the first long talk at once.
    chat->changePlayChara(1, kStageGroup1);
    EXPECT_EQ(GameData::getInstance()->getPlayerInfo().firstCharaSelectedAt, ChatWorld::now());
    EXPECT_EQ(world.db.scalar("SELECT firstCharaSelectedAt FROM player WHERE id = 1"),
              std::to_string(ChatWorld::now()));
    const Room* room = liveRoom(chat, 1);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->routeGId, 101);
    // No tick has run since the change, so all four parts, the greeting included, are still
    // reserved.
    EXPECT_EQ(types(room->reservedMsgList),
              (std::vector<int>{kMsgCharaWord, kMsgCharaWord, kMsgAnswerText, kMsgCharaWord}));
    EXPECT_EQ(room->reservedMsgList[0].lastMsgAt, ChatWorld::now());
    EXPECT_TRUE(GameData::getInstance()->getPlayerCharaInfo(1).isAddedFirstLongChat);
}

TEST(ChatMonitor, OfflineModeStopsTheMonitorAndTheCharacterChange) {
    ChatWorld world;
    world.setPlayer("firstCharaSelectedAt", "0");
    ChatService* chat = world.start();
    // In offline mode the change is dropped, not postponed: the stored time stays 0. That is why
    // the later online tick still finds no chosen character and adds no room.
    GameData::getInstance()->offlineMode = true;
    chat->changePlayChara(1, kStageGroup1);
    world.tick(3);
    EXPECT_TRUE(chat->getRoomLists().empty());
    EXPECT_EQ(GameData::getInstance()->getPlayerInfo().firstCharaSelectedAt, 0);

    GameData::getInstance()->offlineMode = false;
    world.tick();
    EXPECT_TRUE(chat->getRoomLists().empty()) << "still no character chosen";
}

TEST(ChatMonitor, MessagesArriveOnTheirTickAndTheTurnWaitsForTheAnswer) {
    ChatWorld world;
    ChatService* chat = world.start();
    int calls = 0;
    chat->newMsgCallback = [&calls] { ++calls; };

    // The start-up tick already started Ren's talk; its greeting arrived at once.
    const Room* room = liveRoom(chat, 1);
    ASSERT_NE(room, nullptr);
    const long start = ChatWorld::kT0;
    EXPECT_EQ(types(room->unreadMsgList), std::vector<int>{kMsgCharaWord});
    EXPECT_EQ(room->unreadMsgList[0].lastMsgAt, start);
    EXPECT_EQ(room->unreadMsgList[0].msg, "Hi #name");
    EXPECT_EQ(room->unreadMsgList[0].charaName, "Ren");
    EXPECT_EQ(room->unreadMsgList[0].iconImage, "tmb_01.png");
    EXPECT_EQ(world.storedRoomCount(1), 1) << "the first reveal saves the room";

    world.tick(29); // start + 29: the question is due at start + 30
    EXPECT_EQ(room->unreadMsgList.size(), 1u);
    EXPECT_EQ(calls, 0);
    // T0 + 30 brings two changes in one tick: the question becomes unread, and the answer turn
    // behind it opens at once, without a time of its own. The callback runs once for the tick, not
    // once for each change.
    world.tick();
    EXPECT_EQ(types(room->unreadMsgList), (std::vector<int>{kMsgCharaWord, kMsgCharaWord}));
    EXPECT_EQ(room->unreadMsgList[1].lastMsgAt, start + 30);
    ASSERT_EQ(types(room->answerMsgList), std::vector<int>{kMsgAnswerText});
    EXPECT_EQ(room->answerMsgList[0].answerTexts, (std::vector<std::string>{"Fine", "Tired", "Great!"}));
    EXPECT_EQ(room->answerMsgList[0].answerResults, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(types(room->reservedMsgList), std::vector<int>{kMsgCharaWord});
    EXPECT_EQ(room->reservedMsgList[0].lastMsgAt, 0) << "replies are timed by the answer";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chat->getUnReadChatMsgTotalCount(), 2);

    world.tick(100);
    EXPECT_EQ(calls, 1) << "nothing moves while the player owes an answer";
    EXPECT_FALSE(room->isTalkCompleted);
}

TEST(ChatMonitor, WithoutTheFirstLongChatFlagTheNextLongTalkComesAMinuteAfterTheLastShownMessage) {
    ChatWorld world;
    ChatService* chat = world.start();
    finishRensTalk(world);
    ASSERT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 1u);
    const long t = liveRoom(chat, 1)->shownMsgList.back().lastMsgAt;
    // The first talk has set the flag, so it is cleared by hand to reach the 60 second wait. With
    // the flag left on, the longer wait of the next test applies.
    setPlayerCharaFlag(1, false);

    // A tick adds its second before the monitor runs, so setting t + 58 makes the two ticks land
    // on t + 59 and t + 60, just before the limit and exactly on it.
    engine::DeviceClock::set(t + 58);
    world.tick(); // t + 59
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 1u);
    world.tick(); // t + 60
    ASSERT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 2u);
    EXPECT_TRUE(GameData::getInstance()->getPlayerCharaInfo(1).isAddedFirstLongChat);
    EXPECT_EQ(liveRoom(chat, 1)->unreadMsgList.at(0).lastMsgAt, t + 60);
}

TEST(ChatMonitor, WithTheFlagSetTheNextLongTalkNeverStartsBeforeTheDisablePause) {
    ChatWorld world;
    ChatService* chat = world.start();
    finishRensTalk(world);
    const long t = liveRoom(chat, 1)->shownMsgList.back().lastMsgAt;
    ASSERT_TRUE(GameData::getInstance()->getPlayerCharaInfo(1).isAddedFirstLongChat);

    // The ticks land on t + 599 and t + 600, so the pause is over on the 600th second itself.
    engine::DeviceClock::set(t + 598);
    world.tick();
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 1u);
    world.tick();
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 2u);
}

TEST(ChatMonitor, NoChatLongRowMeansNoFurtherLongTalkAndNoIgnoreMessage) {
    ChatWorld world;
    // Emptied before start(), whose first tick already runs the monitor. The first long talk does
    // not depend on these rows, so finishRensTalk still gets through it.
    world.writeChatLong({});
    ChatService* chat = world.start();
    finishRensTalk(world);
    world.tick(5000);
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 1u);
}

TEST(ChatMonitor, ShortTalksWaitForTheTutorialAndUseEachCharactersFirstRoute) {
    ChatWorld world;
    world.setPlayer("isChatTutorialFinished", "0");
    ChatService* chat = world.start();
    engine::DeviceClock::set(ChatWorld::kT0 + 2000);
    world.tick();
    EXPECT_EQ(liveRoom(chat, 2), nullptr);
    EXPECT_EQ(liveRoom(chat, 3), nullptr);

    PlayerEntity player = GameData::getInstance()->getPlayerInfo();
    player.isChatTutorialFinished = true;
    // The waits for the first short talks count from this time. Moving it to now starts them
    // afresh; with an older value they could be over at once.
    player.firstCharaSelectedAt = static_cast<int32_t>(ChatWorld::now());
    GameData::getInstance()->setPlayerInfo(player);
    const long first = ChatWorld::now();

    engine::DeviceClock::set(first + 598);
    world.tick(); // first + 599
    EXPECT_EQ(liveRoom(chat, 2), nullptr);
    world.tick(); // first + 600: Sora's first wait is over
    ASSERT_NE(liveRoom(chat, 2), nullptr);
    EXPECT_EQ(liveRoom(chat, 2)->routeGId, 201) << "the character row names the first short talk";
    EXPECT_EQ(liveRoom(chat, 2)->chatTalkType, kChatTalkTypeShort);
    EXPECT_EQ(liveRoom(chat, 3), nullptr);

    engine::DeviceClock::set(first + 899);
    world.tick(); // first + 900: Kai's first talk is drawn (its row names none)
    ASSERT_NE(liveRoom(chat, 3), nullptr);
    EXPECT_EQ(liveRoom(chat, 3)->routeGId, 301);
    for (const Room& room : chat->getChatRoomHistory(charaItem(1))) {
        EXPECT_EQ(room.chatTalkType, kChatTalkTypeLong) << "never a short talk for the current character";
    }

    // Sora's talk ends once seen; the next one comes chat_S_interval_sec after its last shown message.
    std::vector<ChatRoomMsgItemDTO> shown, answers;
    world.tick();
    chat->getRoomMsgHistoryForDisplay(charaItem(2), shown, answers);
    ASSERT_TRUE(liveRoom(chat, 2)->isTalkCompleted);
    const long seen = liveRoom(chat, 2)->shownMsgList.back().lastMsgAt;
    engine::DeviceClock::set(seen + 298);
    world.tick();
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(2)).size(), 1u);
    world.tick();
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(2)).size(), 2u);
}

TEST(ChatMonitor, OneIgnoreMessageFollowsEachSilence) {
    ChatWorld world;
    ChatService* chat = world.start();
    world.tick(31); // the question arrived at T0 + 30 and the turn is open
    ASSERT_FALSE(liveRoom(chat, 1)->answerMsgList.empty());
    const long asked = liveRoom(chat, 1)->unreadMsgList.back().lastMsgAt;

    // Other characters' rooms are added meanwhile, so the room is looked up afresh each time.
    engine::DeviceClock::set(asked + 30 * 60 - 2);
    world.tick();
    EXPECT_EQ(liveRoom(chat, 1)->unreadMsgList.size(), 2u);
    world.tick(); // asked + 30 minutes
    ASSERT_EQ(liveRoom(chat, 1)->unreadMsgList.size(), 3u);
    const ChatRoomMsgItemDTO ignore = liveRoom(chat, 1)->unreadMsgList.back();
    EXPECT_EQ(ignore.msgItemType, kMsgIgnore);
    EXPECT_EQ(ignore.msg, "Are you there?");
    EXPECT_EQ(ignore.ignoreMsgId, 1);
    EXPECT_EQ(ignore.routeId, -1);
    EXPECT_EQ(ignore.lastMsgAt, ChatWorld::now());
    EXPECT_NE(world.storedJson(1).back().find("\"msgItemType\":\"1\""), std::string::npos);

    // Five hours is ten times the limit, so a rule that repeated every half hour would add a
    // fourth message here.
    engine::DeviceClock::advance(5 * 3600);
    world.tick(3);
    EXPECT_EQ(liveRoom(chat, 1)->unreadMsgList.size(), 3u) << "the ignore message itself ends the silence";
}

TEST(ChatMonitor, TheTimeLinePostsOnlyOnTicksThatChangedNoRoom) {
    ChatWorld world;
    world.writeChatSetting({"0", "0", "5", "100", "30", "0"});
    world.writeTimeLine({{"1", "2", "tl_01.png", "Lunch!", "1", ""}});
    ChatService* chat = world.start();
    int calls = 0;
    chat->newMsgCallback = [&calls] { ++calls; };

    world.tick(29); // T0 + 29
    EXPECT_TRUE(chat->getTimeLineCache().empty());
    world.tick(); // T0 + 30: the post is due, but the question arrives on this tick
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(chat->getTimeLineCache().empty());
    // The post was put off by one tick, not lost. It takes the time at which it is really posted,
    // T0 + 31, instead of the time it was due.
    world.tick(); // T0 + 31
    ASSERT_EQ(chat->getTimeLineCache().size(), 1u);
    EXPECT_EQ(chat->getTimeLineCache()[0].msgAt, ChatWorld::kT0 + 31);
    EXPECT_EQ(chat->getTimeLineCache()[0].name, "Sora");
    EXPECT_EQ(world.db.scalar("SELECT count(*) FROM PlayerChatTLHistory"), "1");
}

// --- talk planning

TEST(ChatPlanning, LinesBecomeMessagesWithTheLineWaitOnTheirLastPart) {
    // Builds messages straight from lines, so the planning step is tested without the monitor. A
    // wait is the gap after a message: the next arrival is the previous arrival plus that wait, at
    // least one second. When a line splits into several parts, the last one gets the line's wait
    // and the others get 0.
    ChatWorld world;
    ChatService* chat = world.start();
    struct Case {
        const char* name;
        std::vector<ChatWorld::Line> lines;
        std::vector<int> types;
        std::vector<long> waits;
        std::vector<long> offsets; // arrival after the start; -1 untimed
    };
    // After a greeting with wait 30, this line becomes a word with wait 0 and a stamp turn with
    // wait 10. The greeting arrives at 0 and the word at 0 + 30; the turn has no time, as it waits
    // for the player.
    ChatWorld::Line stamps{1, 2, "pick one", 10, 0, "1,2,3"};
    ChatWorld::Line zeros{1, 2, "zeros", 10, 0, "0,0,0"};
    ChatWorld::Line two{1, 2, "two ids", 10, 0, "1,2"};
    // Nothing in this line counts as content, so it yields no message and its wait of 7 is dropped
    // too: the line after it arrives at offset 0, not 7.
    ChatWorld::Line empty{1, 3, "0", 7};
    empty.choices[0] = "0";
    // One line gives three parts: the word arrives at 0, the stamp at 0 + 1 because the word's
    // wait of 0 counts as one second, and the untimed choices hold the line's wait of 12.
    ChatWorld::Line all{1, 4, "look", 12, 2};
    all.choices[0] = "yes";
    const Case cases[] = {
        {"word then word with stamps",
         {{1, 1, "hello", 30}, stamps},
         {kMsgCharaWord, kMsgCharaWord, kMsgAnswerStamp},
         {30, 0, 10},
         {0, 30, -1}},
        {"a wait of 0 counts as one second", {{1, 1, "a", 0}, {1, 2, "b", 0}}, {0, 0}, {0, 0}, {0, 1}},
        {"three zero ids or two ids make no stamp turn", {zeros, two}, {0, 0}, {10, 10}, {0, 10}},
        {"a word and a choice of 0 are none", {empty, {1, 5, "after", 1}}, {0}, {1}, {0}},
        {"word, stamp and choices",
         {all},
         {kMsgCharaWord, kMsgCharaStamp, kMsgAnswerText},
         {0, 0, 12},
         {0, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ChatTalkDetailEntity> lines;
        for (const auto& l : c.lines) {
            ChatTalkDetailEntity e;
            e.routeGId = l.routeGId;
            e.routeId = l.routeId;
            e.word = l.word;
            e.wait = l.wait;
            e.hisStampId = l.hisStampId;
            e.myStampIds = l.myStampIds;
            e.choice_a = l.choices[0];
            lines.push_back(e);
        }
        Room room;
        room.charaId = 1;
        chat->setNewTalkMsgList(kChatTalkTypeLong, lines, room, 5000);
        // A mismatch has to end the test here, because the loop below indexes the reserved list by
        // the expected length.
        ASSERT_EQ(types(room.reservedMsgList), c.types);
        for (size_t i = 0; i < c.types.size(); ++i) {
            EXPECT_EQ(room.reservedMsgList[i].wait, c.waits[i]) << i;
            EXPECT_EQ(room.reservedMsgList[i].lastMsgAt, c.offsets[i] < 0 ? 0 : 5000 + c.offsets[i]) << i;
        }
    }
}

TEST(ChatPlanning, StampAndAnswerMessagesCarryTheirTextsAndPictures) {
    ChatWorld world;
    ChatService* chat = world.start();
    ChatTalkDetailEntity line;
    line.routeId = 9;
    line.word = "look";
    line.hisStampId = 2;
    // Unlike three zeros, this list does open a stamp turn. The 0 in the middle keeps its place
    // with an empty picture, so ids and pictures still pair by position.
    line.myStampIds = "3,0,1";
    line.wait = 4;
    Room room;
    room.charaId = 1;
    chat->setNewTalkMsgList(kChatTalkTypeShort, {line}, room, 100);
    ASSERT_EQ(types(room.reservedMsgList),
              (std::vector<int>{kMsgCharaWord, kMsgCharaStamp, kMsgAnswerStamp}));
    const ChatRoomMsgItemDTO& stamp = room.reservedMsgList[1];
    EXPECT_EQ(stamp.chatTalkType, kChatTalkTypeShort);
    EXPECT_EQ(stamp.stampId, 2);
    EXPECT_EQ(stamp.stampImage, "stamp_02.png");
    EXPECT_EQ(stamp.msg, "Renがスタンプを送信しました");
    EXPECT_EQ(stamp.routeId, 9);
    const ChatRoomMsgItemDTO& mine = room.reservedMsgList[2];
    EXPECT_EQ(mine.myStampIds, (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(mine.myStampImages, (std::vector<std::string>{"stamp_03.png", "", "stamp_01.png"}));
    EXPECT_EQ(mine.msg, "スタンプを送信しました");
    EXPECT_EQ(mine.result, -1);
}

TEST(ChatPlanning, TheDrawAvoidsPlayedTalksAndNeverRepeatsTheLastOne) {
    ChatWorld world;
    // The three talks weigh the same. The third has 99 where the others have 1 and is still drawn
    // for the same stage group, so 99 fits that group too.
    world.writeLongTalks({{"1", "1", "1", "5", "1"}, {"2", "1", "1", "7", "1"}, {"3", "1", "99", "9", "1"}},
                         {});
    ChatService* chat = world.start();
    std::map<int, int> picks;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        RandomSource::setSeedSourceForTesting([seed] { return seed; });
        picks[chat->getNextTalkEntity(1, kChatTalkTypeLong, kStageGroup1, {}).routeGId]++;
        // The last argument lists the routes already played, the most recent at the end. With 5
        // played, 7 and 9 are left; with all three played, just the last entry, 7, stays excluded
        // and 5 and 9 are open again.
        EXPECT_NE(chat->getNextTalkEntity(1, kChatTalkTypeLong, kStageGroup1, {5}).routeGId, 5);
        // Everything played: anything but the most recent.
        EXPECT_NE(chat->getNextTalkEntity(1, kChatTalkTypeLong, kStageGroup1, {5, 9, 7}).routeGId, 7);
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [route, count] : picks) {
        EXPECT_GT(count, 60) << route; // about 100 each
    }
    EXPECT_EQ(chat->getNextTalkEntity(2, kChatTalkTypeLong, kStageGroup1, {}).chatTalkId, -1);
}

TEST(ChatPlanning, ZeroWeightIsDrawnOnlyWhenNothingElseWeighs) {
    ChatWorld world;
    world.writeLongTalks({{"1", "1", "1", "5", "0"}, {"2", "1", "1", "7", "2.5"}}, {});
    ChatService* chat = world.start();
    for (uint32_t seed = 0; seed < 50; ++seed) {
        RandomSource::setSeedSourceForTesting([seed] { return seed; });
        EXPECT_EQ(chat->getNextTalkEntity(1, kChatTalkTypeLong, kStageGroup1, {}).routeGId, 7);
        // 5 and 7 played, 7 last: only 5 is left; with nothing to weigh, r is 0 and it is picked.
        EXPECT_EQ(chat->getNextTalkEntity(1, kChatTalkTypeLong, kStageGroup1, {5, 7}).routeGId, 5);
    }
    ChatTalkEntity only;
    only.chatTalkId = 4;
    only.routeGId = 3;
    only.rarity = 1;
    // A lone candidate is returned whatever the random value is. An empty list gives an entity
    // with id -1, so the id tells whether there was anything to draw.
    EXPECT_EQ(chat->getNextTalkEntityByRarity({only}).routeGId, 3);
    EXPECT_EQ(chat->getNextTalkEntityByRarity({}).chatTalkId, -1);
}

TEST(ChatPlanning, ATalkWithoutLinesIsAddedEmptyAndCompletesOnTheNextReveal) {
    ChatWorld world;
    // Route 101 has a talk row but no lines. The start-up tick adds the room without messages, and
    // the tick below finds nothing to reveal and marks the talk completed, with no need to open
    // the room.
    world.writeLongTalks({{"1", "1", "1", "101", "1"}}, {});
    ChatService* chat = world.start();
    world.tick();
    const Room* room = liveRoom(chat, 1);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isTalkCompleted);
    EXPECT_TRUE(room->reservedMsgList.empty());
}

TEST(ChatMonitor, TheEngineSchedulerRunsTheMonitorEverySecond) {
    ChatWorld world;
    ChatService* chat = world.start();
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(ChatService::kMonitorKey, chat));
    int calls = 0;
    chat->newMsgCallback = [&calls] { ++calls; };
    // The steps drive the scheduler while the monitor reads the device clock, so the clock is set
    // by hand. Two half-second steps add up to one second, and the monitor runs on the second of
    // them.
    engine::DeviceClock::set(ChatWorld::kT0 + 30); // the question is due
    engine::Director::getInstance()->step(0.5f);
    EXPECT_EQ(calls, 0);
    engine::Director::getInstance()->step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(liveRoom(chat, 1)->answerMsgList.size(), 1u);
}
