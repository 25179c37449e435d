/*
 * Checks how planned chat messages become device notifications when the player leaves, and how the
 * plan is undone on return. registerChatMsgRcvNotification extends the plan with ignore messages
 * or a whole next talk, saves it and registers the notifications. removeReservedChatMsg later
 * takes back what did not come due. The tests call them in that order, moving the device clock in
 * between. The host records the calls, and the rooms and their saved JSON show what remains.
 */
#include "Data/GameData.h"
#include "Service/ChatService.h"
#include "engine/DeviceClock.h"
#include "host/AppActivity.h"
#include "support/ChatWorld.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using Room = ChatService::ChatRoomDTO;

struct Note {
    float delay;
    std::string text;
    int id;
};

// Reads the recorded arguments in the order delay, text, id. at() and std::get throw on a missing
// argument or another type, so a changed call signature fails the test instead of giving wrong
// values.
std::vector<Note> notes() {
    std::vector<Note> out;
    for (const host::HostCall& call :
         host::AppActivity::getInstance()->callsTo("onRegisterNotificationOnce")) {
        out.push_back({std::get<float>(call.args.at(0)), std::get<std::string>(call.args.at(1)),
                       std::get<int>(call.args.at(2))});
    }
    return out;
}

// The last room of a character is the current talk. back() needs at least one room, so this is for
// characters whose talk has begun.
const Room& live(int charaId) {
    return ChatService::getInstance()->getChatRoomHistory(charaItem(charaId)).back();
}

std::vector<int> types(const std::vector<ChatRoomMsgItemDTO>& list) {
    std::vector<int> out;
    for (const auto& m : list) {
        out.push_back(m.msgItemType);
    }
    return out;
}

class ChatNotification : public ::testing::Test {
protected:
    // The recorder is shared by the whole process, so calls left by an earlier test would be
    // counted here. The world member is built before SetUp, so calls recorded during that are
    // cleared too.
    void SetUp() override {
        host::AppActivity::getInstance()->install();
        host::AppActivity::getInstance()->clearCalls();
    }
    ChatWorld world;
};

} // namespace

TEST_F(ChatNotification, PlannedMessagesAndTheIgnoreAtTheTurnAreAnnounced) {
    ChatWorld::Line last{101, 4, "d", 0};
    last.choices[0] = "ok";
    world.writeLongTalks({{"1", "1", "1", "101", "1"}},
                         {{101, 1, "a", 30}, {101, 2, "See #name\\n", 30}, {101, 3, "c", 30, 2}, last});
    ChatService* chat = world.start(); // "a" arrives at T0
    const long now = ChatWorld::now();
    chat->registerChatMsgRcvNotification(now);

    const std::vector<Note> got = notes();
    ASSERT_EQ(got.size(), 5u);
    // A line's wait runs after it: "a" at 0, the next at 30, "c" at 60. The stamp of "c" follows
    // one second later, and "d" comes 30 seconds after the stamp, at 91. The turn starts there, so
    // the ignore is due 30 minutes on, at 1891. Ids count up from 100.
    const Note expected[] = {{30, "Ren:See Mio\n", 100},
                             {60, "Ren:c", 101},
                             {61, "Renがスタンプを送信しました", 102},
                             {91, "Ren:d", 103},
                             {91 + 30 * 60, "Ren:Are you there?", 104}};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].delay, expected[i].delay) << i;
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].id, expected[i].id) << i;
    }
    // The ignore message waits in the plan just before the turn, and was saved there.
    EXPECT_EQ(types(live(1).reservedMsgList), (std::vector<int>{kMsgCharaWord, kMsgCharaWord, kMsgCharaStamp,
                                                                kMsgCharaWord, kMsgIgnore, kMsgAnswerText}));
    // The saved JSON holds the type as quoted text, and type 1 is the ignore message. Searching
    // for it shows that the stored room changes together with the one in memory.
    EXPECT_NE(world.storedJson(1).back().find("\"msgItemType\":\"1\""), std::string::npos);

    // Back before anything was due: the planned ignore goes, the room stays as it was.
    engine::DeviceClock::advance(10);
    chat->removeReservedChatMsg();
    EXPECT_EQ(types(live(1).reservedMsgList), (std::vector<int>{kMsgCharaWord, kMsgCharaWord, kMsgCharaStamp,
                                                                kMsgCharaWord, kMsgAnswerText}));
    EXPECT_EQ(world.storedJson(1).back().find("\"msgItemType\":\"1\""), std::string::npos);
}

TEST_F(ChatNotification, AnOwedAnswerAnnouncesOneIgnoreAndShortTalksNothing) {
    ChatService* chat = world.start();
    engine::DeviceClock::set(ChatWorld::kT0 + 599);
    world.tick(); // T0 + 600: Sora's short talk starts
    ASSERT_FALSE(live(1).answerMsgList.empty());
    ASSERT_EQ(live(2).chatTalkType, kChatTalkTypeShort);
    // The question came at 30 and the ignore is due 1800 seconds later, at 1830. Now is 600, so
    // the delay is 1230: it counts from the question, not from leaving.
    const long asked = ChatWorld::kT0 + 30;
    const long now = ChatWorld::now();
    chat->registerChatMsgRcvNotification(now);
    const std::vector<Note> got = notes();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].delay, static_cast<float>(asked + 30 * 60 - now));
    EXPECT_EQ(got[0].text, "Ren:Are you there?");
    EXPECT_EQ(got[0].id, 100);
}

TEST_F(ChatNotification, TheNextLongTalkIsPlannedInAdvanceAndDroppedIfNothingCameDue) {
    ChatService* chat = world.start();
    world.tick(30);
    ChatService::ChatRoomAnswerResultDTO out;
    chat->setRoomAnswerResult(charaItem(1), 0, out);
    world.tick(30);
    std::vector<ChatRoomMsgItemDTO> shown, answers;
    chat->getRoomMsgHistoryForDisplay(charaItem(1), shown, answers);
    ASSERT_TRUE(live(1).isTalkCompleted);
    // The delays below count from t, the last shown message. The next talk may start 600 seconds
    // after it, its question follows 30 seconds later, and the ignore 1800 seconds after that.
    const long t = live(1).shownMsgList.back().lastMsgAt;
    const long now = ChatWorld::now();

    chat->registerChatMsgRcvNotification(now);
    ASSERT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 2u);
    EXPECT_EQ(world.storedRoomCount(1), 2) << "the talk created in advance is saved";
    const std::vector<Note> got = notes();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[0].delay, static_cast<float>(t + 600 - now));
    EXPECT_EQ(got[0].text, "Ren:Hi Mio");
    EXPECT_FLOAT_EQ(got[1].delay, static_cast<float>(t + 630 - now));
    EXPECT_FLOAT_EQ(got[2].delay, static_cast<float>(t + 630 + 1800 - now));
    EXPECT_EQ(got[2].id, 102);

    // Back before the first of them is due: as if the app had never left.
    engine::DeviceClock::advance(60);
    // Nothing of the new talk has arrived, so the whole room goes, in memory and in storage, and
    // the completed talk is the current one again.
    chat->removeReservedChatMsg();
    EXPECT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 1u);
    EXPECT_EQ(world.storedRoomCount(1), 1);
    EXPECT_TRUE(live(1).isTalkCompleted);

    // Away past the first message: the talk stays with what came due.
    host::AppActivity::getInstance()->clearCalls();
    chat->registerChatMsgRcvNotification(ChatWorld::now());
    // The clock stands exactly on the time of the greeting, which counts as due. One arrived
    // message is enough to keep the talk.
    engine::DeviceClock::set(t + 600);
    chat->removeReservedChatMsg();
    ASSERT_EQ(chat->getChatRoomHistory(charaItem(1)).size(), 2u);
    EXPECT_EQ(types(live(1).unreadMsgList), std::vector<int>{kMsgCharaWord});
    EXPECT_TRUE(live(1).reservedMsgList.size() == 3u)
        << "question, turn and reply remain, the ignore is gone";
}

TEST_F(ChatNotification, NothingIsPlannedOfflineOrBeforeACharacterIsChosen) {
    ChatService* chat = world.start();
    GameData::getInstance()->offlineMode = true;
    chat->registerChatMsgRcvNotification(ChatWorld::now());
    // Offline mode is lifted before the second call, so only the missing character choice can stop
    // that one. The single check at the end covers both calls.
    GameData::getInstance()->offlineMode = false;
    PlayerEntity player = GameData::getInstance()->getPlayerInfo();
    player.firstCharaSelectedAt = 0;
    GameData::getInstance()->setPlayerInfo(player);
    chat->registerChatMsgRcvNotification(ChatWorld::now());
    EXPECT_TRUE(notes().empty());
}
