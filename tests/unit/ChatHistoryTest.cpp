/*
 * Checks both directions of the stored chat history: rooms written as JSON, and rows read back
 * into message lists. Most tests put rows in the database before the world starts, as if left by
 * an earlier session, and then look at what the service loaded. Reading places displayed messages
 * in the shown list and the rest in the reserved list; the reveal at start-up then moves those
 * that are due to the unread and answer lists. The last tests check how many rooms are loaded
 * under a message budget.
 */
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "Service/ChatService.h"
#include "support/ChatWorld.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Room = ChatService::ChatRoomDTO;
// 100 s before the world's clock begins, so messages dated from here on have arrived by start-up
// as long as they lie less than 100 s later.
const long T = ChatWorld::kT0 - 100;

// Keys stand in alphabetical order and numbers are quoted, because the serializer tests compare
// the whole text. One time fills both lastMsgAt and readAt.
std::string element(int type, int routeId, bool shown, long at, int result = -1, int ignoreId = -1) {
    const std::string t = std::to_string(at);
    return "{\"ignoreMsgId\":\"" + std::to_string(ignoreId) + "\",\"isDisplayed\":\"" + (shown ? "1" : "0") +
           "\",\"lastMsgAt\":\"" + t + "\",\"msgItemType\":\"" + std::to_string(type) + "\",\"readAt\":\"" +
           t + "\",\"result\":\"" + std::to_string(result) + "\",\"routeId\":\"" + std::to_string(routeId) +
           "\"}";
}

// rId holds the character's id, while the returned value is the row's own id, which a loaded room
// later shows as its id.
int64_t storeRoom(int charaId, ChatTalkType type, int routeGId, bool completed, const std::string& json) {
    PlayerChatHistoryEntity row;
    row.rId = charaId;
    row.chatTalkType = type;
    row.stageGroup = kStageGroup1;
    row.isTalkCompleted = completed;
    row.routeGid = routeGId;
    row.json = json;
    return PlayerChatHistoryDAO::getInstance()->updateData(row);
}

ChatRoomMsgItemDTO message(int type, int routeId, long at, int result = -1) {
    ChatRoomMsgItemDTO m;
    m.msgItemType = type;
    m.routeId = routeId;
    m.lastMsgAt = at;
    m.readAt = at;
    m.result = result;
    return m;
}

// A completed room of n shown words.
std::string shownWords(int n) {
    std::string json = "[";
    // Messages are one second apart and a comma goes before each but the first. Sixty of them end
    // at T + 59, and n = 0 gives "[]".
    for (int i = 0; i < n; ++i) {
        json += (i ? "," : "") + element(kMsgCharaWord, 1, true, T + i);
    }
    return json + "]";
}

} // namespace

TEST(ChatHistoryJson, WritesSevenStringKeysInOrderAndKeepsResultsOfShownAndUnreadOnly) {
    ChatWorld world;
    ChatService* chat = world.start();

    Room room;
    room.shownMsgList = {message(kMsgCharaWord, 3, T)};
    room.reservedMsgList = {message(kMsgAnswerText, 4, 0)};
    EXPECT_EQ(chat->serializeChatRoomMsg(room),
              "[" + element(kMsgCharaWord, 3, true, T) + "," + element(kMsgAnswerText, 4, false, 0) + "]");

    Room four;
    four.shownMsgList = {message(kMsgCharaWord, 1, T, 0), message(kMsgAnswerText, 2, T + 1, 2)};
    four.unreadMsgList = {message(kMsgCharaWord, 3, T + 2, 1)};
    four.answerMsgList = {message(kMsgAnswerText, 4, 0, 1)};
    four.reservedMsgList = {message(kMsgCharaWord, 5, 0, 1)};
    // The lists are written in the order shown, unread, answer, reserved. The last two had a
    // result of 1 but come out as -1, since a result is kept only for messages that have arrived.
    EXPECT_EQ(chat->serializeChatRoomMsg(four),
              "[" + element(kMsgCharaWord, 1, true, T, 0) + "," + element(kMsgAnswerText, 2, true, T + 1, 2) +
                  "," + element(kMsgCharaWord, 3, false, T + 2, 1) + "," +
                  element(kMsgAnswerText, 4, false, 0) + "," + element(kMsgCharaWord, 5, false, 0) + "]");

    EXPECT_EQ(chat->serializeChatRoomMsg(Room()), "[]");
    Room empty;
    empty.charaId = 1;
    empty.routeGId = 101;
    LogCapture log;
    // An empty array is a valid history, so it must not be logged as a failure.
    chat->parseChatRoomMsg("[]", empty);
    EXPECT_TRUE(empty.shownMsgList.empty() && empty.reservedMsgList.empty());
    EXPECT_EQ(log.failuresIn("parseChatRoomMsg"), 0);
}

TEST(ChatHistoryJson, AStoredRoomComesBackAndTheStartUpRevealSortsItAgain) {
    ChatWorld world;
    // Ren's talk: greeting (line 1) shown, question (line 2) unread, its answer pending, reply planned.
    const int64_t id = storeRoom(
        1, kChatTalkTypeLong, 101, false,
        "[" + element(kMsgCharaWord, 1, true, T) + "," + element(kMsgCharaWord, 2, false, T + 30) + "," +
            element(kMsgAnswerText, 2, false, 0) + "," + element(kMsgCharaWord, 3, false, 0) + "]");
    ChatService* chat = world.start();

    const auto& rooms = chat->getChatRoomHistory(charaItem(1));
    ASSERT_EQ(rooms.size(), 1u);
    const Room& room = rooms.back();
    EXPECT_EQ(room.id, id);
    ASSERT_EQ(room.shownMsgList.size(), 1u);
    // The JSON holds only line numbers, times and flags. Text, wait and name are looked up again
    // from the talk's script.
    EXPECT_EQ(room.shownMsgList[0].msg, "Hi #name");
    EXPECT_EQ(room.shownMsgList[0].wait, 30);
    EXPECT_EQ(room.shownMsgList[0].charaName, "Ren");
    ASSERT_EQ(room.unreadMsgList.size(), 1u);
    EXPECT_EQ(room.unreadMsgList[0].msg, "How are you?");
    EXPECT_EQ(room.unreadMsgList[0].wait, 0) << "the line's choices follow the word";
    ASSERT_EQ(room.answerMsgList.size(), 1u);
    EXPECT_EQ(room.answerMsgList[0].answerTexts, (std::vector<std::string>{"Fine", "Tired", "Great!"}));
    // The question's wait of 10 has moved here: a line with choices gives its word 0 and its
    // pending answer the full wait.
    EXPECT_EQ(room.answerMsgList[0].wait, 10);
    ASSERT_EQ(room.reservedMsgList.size(), 1u);
    EXPECT_EQ(room.reservedMsgList[0].msg, "Glad to hear");
    EXPECT_FALSE(room.isTalkCompleted);
    // The moves of the start-up reveal were saved under the same row.
    EXPECT_EQ(world.storedRoomCount(1), 1);
}

TEST(ChatHistoryJson, ReadingGivesEachLineItsWaitBackAndDropsIgnoresOutsideLongTalks) {
    ChatWorld world;
    ChatWorld::Line stamps{111, 1, "pick one", 10, 0, "1,2,3"};
    world.writeLongTalks({{"1", "1", "1", "101", "1"}}, {stamps});
    world.writeIgnoreWords({{"4", "1", "0", "Hello?"}});
    ChatService* chat = world.start();

    const std::string json =
        "[" + element(kMsgCharaWord, 1, true, T) + "," + element(kMsgIgnore, -1, true, T + 5, -1, 4) + "," +
        element(kMsgAnswerStamp, 1, false, 0) + "," + element(kMsgAnswerText, 77, false, 0, 0) + "]";
    Room room;
    room.charaId = 1;
    room.routeGId = 111;
    // Parsing is called directly, without the start-up reveal, so the two pending turns stay in
    // the reserved list.
    chat->parseChatRoomMsg(json, room);
    ASSERT_EQ(room.shownMsgList.size(), 2u);
    EXPECT_EQ(room.shownMsgList[0].wait, 0) << "the stamps of the line follow the word";
    EXPECT_EQ(room.shownMsgList[1].msg, "Hello?");
    EXPECT_EQ(room.shownMsgList[1].ignoreMsgId, 4);
    ASSERT_EQ(room.reservedMsgList.size(), 2u);
    EXPECT_EQ(room.reservedMsgList[0].wait, 10);
    EXPECT_EQ(room.reservedMsgList[0].myStampImages,
              (std::vector<std::string>{"stamp_01.png", "stamp_02.png", "stamp_03.png"}));
    // A line that is gone from the master: built from the line before, a text turn with no choices.
    EXPECT_EQ(room.reservedMsgList[1].routeId, 77);
    EXPECT_EQ(room.reservedMsgList[1].answerTexts, (std::vector<std::string>{"えっと…", "", ""}));
    EXPECT_EQ(room.reservedMsgList[1].msg, "えっと…");

    Room shortRoom;
    shortRoom.charaId = 1;
    shortRoom.chatTalkType = kChatTalkTypeShort;
    shortRoom.routeGId = 111;
    // The same text as above, so only the talk type can account for the missing ignore message.
    chat->parseChatRoomMsg(json, shortRoom);
    EXPECT_EQ(shortRoom.shownMsgList.size(), 1u) << "an ignore message belongs to long talks only";
}

TEST(ChatHistoryJson, DamagedTextGivesARoomWithoutMessagesAndNeverStopsTheStart) {
    ChatWorld world;
    LogCapture log;
    // One row is valid JSON of the wrong kind, the next an array that breaks off. Each counts as
    // one parse failure.
    storeRoom(2, kChatTalkTypeShort, 201, false, "{\"not\":\"an array\"}");
    storeRoom(3, kChatTalkTypeShort, 301, false, "[1,\"x\",null");
    // Elements that are not objects, lack a key or hold numbers are skipped; the whole one stays.
    storeRoom(
        1, kChatTalkTypeLong, 101, false,
        "[1,\"x\",{\"msgItemType\":\"0\"},{\"ignoreMsgId\":-1,\"isDisplayed\":\"1\",\"lastMsgAt\":\"1\","
        "\"msgItemType\":\"0\",\"readAt\":\"1\",\"result\":\"-1\",\"routeId\":\"1\"}," +
            element(kMsgCharaWord, 1, true, T) + "," + element(kMsgAnswerText, 2, false, 0) + "]");
    ChatService* chat = world.start();
    // Ren's row isn't counted, because skipping single bad elements is no failure of the whole
    // text.
    EXPECT_EQ(log.failuresIn("parseChatRoomMsg"), 2);

    for (int chara : {2, 3}) {
        const auto& rooms = chat->getChatRoomHistory(charaItem(chara));
        ASSERT_EQ(rooms.size(), 1u) << chara;
        EXPECT_TRUE(rooms.back().shownMsgList.empty());
        EXPECT_TRUE(rooms.back().isTalkCompleted) << "nothing planned: completed on the start-up reveal";
    }
    const Room& ren = chat->getChatRoomHistory(charaItem(1)).back();
    ASSERT_EQ(ren.shownMsgList.size(), 1u);
    // The time tells the two candidates apart: the element with a bare number for ignoreMsgId is
    // dated 1, the whole one T.
    EXPECT_EQ(ren.shownMsgList[0].lastMsgAt, T);
    EXPECT_EQ(ren.answerMsgList.size(), 1u);
}

TEST(ChatRoomCache, SixtyMessageRoomsLoadOnlyTheNewest) {
    ChatWorld world;
    std::vector<int64_t> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(storeRoom(2, kChatTalkTypeShort, 201, true, shownWords(60)));
    }
    ChatService* chat = world.start();
    const auto& rooms = chat->getChatRoomHistory(charaItem(2));
    // A second room would bring the total to 120 messages, which is over the budget.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, ids.back());
    EXPECT_EQ(world.storedRoomCount(2), 5) << "rooms left out keep their rows";
}

TEST(ChatRoomCache, ThirtyMessageRoomsLoadTheNewestThreeOldestFirst) {
    ChatWorld world;
    std::vector<int64_t> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(storeRoom(2, kChatTalkTypeShort, 201, true, shownWords(30)));
    }
    ChatService* chat = world.start();
    const auto& rooms = chat->getChatRoomHistory(charaItem(2));
    // Three rooms make 90 messages and fit; a fourth would make 120. Rooms are picked from the
    // newest backwards but listed oldest first, so ids[3] comes first and ids[5] last.
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].id, ids[3]);
    EXPECT_EQ(rooms[2].id, ids[5]);
}

TEST(ChatRoomCache, PlannedMessagesOfACompletedRoomCountAgainstTheBudget) {
    ChatWorld world;
    // The 10 is the message budget used below. It has to be written before the start, which is
    // when the rooms are loaded.
    world.writeChatSetting({"0", "0", "5", "10", "3600", "0"});
    const int64_t older = storeRoom(2, kChatTalkTypeShort, 201, true, shownWords(4));
    // Six shown and two left planned: 8 of the budget of 10, so the older room (4) no longer fits.
    std::string json = shownWords(6);
    // Takes off the closing bracket so that the two planned words can be appended to the same
    // array.
    json.pop_back();
    json += "," + element(kMsgCharaWord, 1, false, 0) + "," + element(kMsgCharaWord, 1, false, 0) + "]";
    const int64_t newest = storeRoom(2, kChatTalkTypeShort, 201, true, json);
    ChatService* chat = world.start();
    const auto& rooms = chat->getChatRoomHistory(charaItem(2));
    // 8 + 4 is 12, over the budget of 10. Counting only shown messages would give 6 + 4 = 10, so
    // the two planned words decide the outcome.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, newest);
    EXPECT_NE(rooms[0].id, older);
}
