/*
 * Plays chat turns against a simulated world with its own clock, database and talk scripts, and
 * checks what an answer changes. Most tests let the clock run until a character asks, answer by
 * choice index, and then compare three places: the result handed back, the service's live room and
 * the player's stored row. Points raise a gauge, and a gauge that reaches 100 wins a love chance
 * and starts again from 0. Time matters throughout, because read marks and replies are planned
 * relative to the moment of the answer.
 */
#include "Data/GameData.h"
#include "Service/ChatService.h"
#include "engine/DeviceClock.h"
#include "support/ChatWorld.h"

#include <gtest/gtest.h>

namespace {

using Room = ChatService::ChatRoomDTO;
using Result = ChatService::ChatRoomAnswerResultDTO;

// The newest room is the last one in the history. The character must already have a room, since
// back() on an empty list is undefined.
const Room& live(int charaId) {
    return ChatService::getInstance()->getChatRoomHistory(charaItem(charaId)).back();
}

// Keeps the list order, so one comparison checks both the kinds of message and their sequence.
std::vector<int> types(const std::vector<ChatRoomMsgItemDTO>& list) {
    std::vector<int> out;
    for (const auto& m : list) {
        out.push_back(m.msgItemType);
    }
    return out;
}

// Starts from the existing row and writes it back whole, so the fields not set here keep their
// values.
void setGauge(int charaId, float gauge, int count) {
    PlayerCharaDTO row = GameData::getInstance()->getPlayerCharaInfo(charaId);
    row.loveChanceGuage = gauge;
    row.loveChanceCount = count;
    GameData::getInstance()->updatePlayerCharaInfo(row);
}

// Ren asks at T0 + 30; the player answers then.
ChatService* reachRensQuestion(ChatWorld& world, float gauge) {
    ChatService* chat = world.start();
    // The count of 2 is the baseline: tests that win expect 3 afterwards, and those that don't
    // still expect 2.
    setGauge(1, gauge, 2);
    world.tick(30);
    EXPECT_EQ(types(live(1).answerMsgList), std::vector<int>{kMsgAnswerText});
    return chat;
}

} // namespace

TEST(ChatAnswer, AGreatAnswerFillsTheGaugeWinsALoveChanceAndSendsPresents) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 80);
    const long now = ChatWorld::now();
    Result out;
    chat->setRoomAnswerResult(charaItem(1), 2, out); // "Great!", result 3, 30 points

    EXPECT_EQ(out.result, kChatRoomAnswerResultGreat);
    // 80 and 30 points make 110, which is capped at 100. The result reports the full gauge
    // although the stored row is already back at 0.
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 100);
    const PlayerCharaDTO row = GameData::getInstance()->getPlayerCharaInfo(1);
    EXPECT_FLOAT_EQ(row.loveChanceGuage, 0) << "the gauge restarts after a win";
    EXPECT_EQ(row.loveChanceCount, 3);
    // Read from the database as well, because the in-memory row alone wouldn't show that the win
    // was saved.
    EXPECT_EQ(world.db.scalar("SELECT loveChanceCount FROM playerChara WHERE charaId = 1"), "3");

    ASSERT_EQ(types(out.presentMsgList), (std::vector<int>{kMsgPresentStamp, kMsgPresent}));
    EXPECT_EQ(out.presentMsgList[0].stampId, 1);
    EXPECT_EQ(out.presentMsgList[0].stampImage, "stamp_01.png");
    EXPECT_EQ(out.presentMsgList[1].msg, "プレゼントが届きました");
    EXPECT_FALSE(out.presentMsgList[0].isPresentUnreceived);
    EXPECT_TRUE(out.presentMsgList[1].isPresentUnreceived) << "the present is for the current character";
    EXPECT_EQ(out.presentMsgList[1].routeId, -1);

    ASSERT_EQ(out.answerMsgList.size(), 1u);
    EXPECT_EQ(out.answerMsgList[0].msg, "Great!");
    // This is the index of the chosen text, not its score: the third choice has index 2 and a
    // result of 3.
    EXPECT_EQ(out.answerMsgList[0].result, 2);
    EXPECT_EQ(out.answerMsgList[0].lastMsgAt, now);
    EXPECT_EQ(out.answerMsgList[0].readAt, now) << "no read delay on a winning answer";

    // The room keeps the answer and its own pair of presents; the greeting and question stay unread.
    const Room& room = live(1);
    EXPECT_EQ(types(room.shownMsgList), (std::vector<int>{kMsgAnswerText, kMsgPresentStamp, kMsgPresent}));
    // Only the copy handed to the caller carries the unreceived flag; the one kept in the room
    // doesn't.
    EXPECT_FALSE(room.shownMsgList[2].isPresentUnreceived);
    EXPECT_EQ(room.unreadMsgList.size(), 2u);
    EXPECT_TRUE(room.answerMsgList.empty());
    // The reply comes the line's 10 s after the presents.
    ASSERT_EQ(room.reservedMsgList.size(), 1u);
    EXPECT_EQ(room.reservedMsgList[0].lastMsgAt, now + 10);
    const std::string stored = world.storedJson(1).back();
    EXPECT_NE(stored.find("\"msgItemType\":\"8\""), std::string::npos);
    EXPECT_NE(stored.find("\"result\":\"2\""), std::string::npos);
}

TEST(ChatAnswer, AGoodAnswerRaisesTheGaugeAndTheReadMarkAndRepliesWait) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 80);
    const long now = ChatWorld::now();
    Result out;
    chat->setRoomAnswerResult(charaItem(1), 0, out); // "Fine", result 2, 10 points

    EXPECT_EQ(out.result, kChatRoomAnswerResultGood);
    // 80 and 10 points stay below 100, so nothing is won: the count remains 2 and no presents
    // come.
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 90);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getPlayerCharaInfo(1).loveChanceGuage, 90);
    EXPECT_EQ(GameData::getInstance()->getPlayerCharaInfo(1).loveChanceCount, 2);
    EXPECT_TRUE(out.presentMsgList.empty());
    ASSERT_EQ(out.answerMsgList.size(), 1u);
    EXPECT_EQ(out.answerMsgList[0].readAt, now + 20) << "waitToRead_sec";
    // The reply counts from the read mark, not from the answer: 20 s until it is read, then the
    // line's own 10 s.
    EXPECT_EQ(live(1).reservedMsgList[0].lastMsgAt, now + 20 + 10);

    // The reply arrives on its tick and completes the talk.
    engine::DeviceClock::set(now + 28);
    world.tick(); // now + 29
    EXPECT_EQ(live(1).reservedMsgList.size(), 1u);
    world.tick();
    EXPECT_TRUE(live(1).reservedMsgList.empty());
    EXPECT_TRUE(live(1).isTalkCompleted);
}

TEST(ChatAnswer, BeforeTheChatTutorialIsFinishedAnyLongTalkAnswerWins) {
    ChatWorld world;
    world.setPlayer("isChatTutorialFinished", "0");
    // From 0, the 2 points alone would leave the gauge at 2, so the full 100 below comes from the
    // unfinished tutorial.
    ChatService* chat = reachRensQuestion(world, 0);
    Result out;
    chat->setRoomAnswerResult(charaItem(1), 1, out); // "Tired", result 1, 2 points
    EXPECT_EQ(out.result, kChatRoomAnswerResultBad);
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 100);
    EXPECT_EQ(out.presentMsgList.size(), 2u);
    EXPECT_EQ(GameData::getInstance()->getPlayerCharaInfo(1).loveChanceCount, 3);
}

TEST(ChatAnswer, TheGaugeStopsAtExactlyAHundred) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 98.5f);
    Result out;
    chat->setRoomAnswerResult(charaItem(1), 1, out); // 2 points: 100.5 is capped
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 100);
    EXPECT_EQ(out.presentMsgList.size(), 2u);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getPlayerCharaInfo(1).loveChanceGuage, 0);
}

TEST(ChatAnswer, AShortTalkAnswerLeavesTheGaugeAndTheTurnOfTextAndStampIsDatedASecondApart) {
    ChatWorld world;
    ChatWorld::Line ask{201, 1, "Which?", 0, 0, "2,0,3"};
    ask.choices[0] = "This";
    ask.choices[1] = "That";
    // Both choices carry the best result, so a gauge that stays at 40 can't be put down to a poor
    // answer.
    ask.results[0] = 3;
    ask.results[1] = 3;
    world.writeShortTalks({{"1", "2", "99", "201", "1"}}, {ask, {201, 2, "OK", 0}});
    ChatService* chat = world.start();
    setGauge(2, 40, 0);
    // The tick adds the missing second, which brings the clock to T0 + 600.
    engine::DeviceClock::set(ChatWorld::kT0 + 599);
    world.tick(); // Sora's first short talk starts and asks at once
    ASSERT_EQ(types(live(2).answerMsgList), (std::vector<int>{kMsgAnswerText, kMsgAnswerStamp}));

    const long now = ChatWorld::now();
    Result out;
    chat->setRoomAnswerResult(charaItem(2), 1, out);
    EXPECT_EQ(out.result, kChatRoomAnswerResultGreat);
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 40) << "short talks fill no gauge";
    EXPECT_FLOAT_EQ(GameData::getInstance()->getPlayerCharaInfo(2).loveChanceGuage, 40);
    EXPECT_TRUE(out.presentMsgList.empty());
    // One call settles the text turn and the stamp turn together, and both take the same index.
    ASSERT_EQ(out.answerMsgList.size(), 2u);
    EXPECT_EQ(out.answerMsgList[0].msg, "That");
    EXPECT_EQ(out.answerMsgList[0].lastMsgAt, now);
    EXPECT_EQ(out.answerMsgList[1].lastMsgAt, now + 1);
    EXPECT_EQ(out.answerMsgList[0].result, 1);
    EXPECT_EQ(out.answerMsgList[1].result, 1);
    // A line wait of 0 still keeps the reply 5 s after the read mark (no chatLong row for Sora: read at
    // once).
    EXPECT_EQ(out.answerMsgList[1].readAt, now);
    EXPECT_EQ(live(2).reservedMsgList.at(0).lastMsgAt, now + 5);
}

TEST(ChatAnswer, NothingIsTakenOfflineOrWithoutAPendingTurn) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 10);
    Result out;
    // A value no gauge takes. If it is still there after the call, the result was never written.
    out.loveChanceGuage = -7;
    GameData::getInstance()->offlineMode = true;
    chat->setRoomAnswerResult(charaItem(1), 0, out);
    EXPECT_FLOAT_EQ(out.loveChanceGuage, -7);
    EXPECT_EQ(live(1).answerMsgList.size(), 1u);
    // The flag sits in a shared object, and the calls below need it off.
    GameData::getInstance()->offlineMode = false;

    chat->setRoomAnswerResult(charaItem(3), 0, out); // Kai has no room
    chat->setRoomAnswerResult(charaItem(1), 0, out);
    // 10 and 10 points: only the last call scored, and the one for Kai added nothing.
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 20);
    Result again;
    again.loveChanceGuage = -7;
    chat->setRoomAnswerResult(charaItem(1), 0, again);
    EXPECT_FLOAT_EQ(again.loveChanceGuage, -7) << "the turn is already taken";
}

TEST(ChatAnswer, AnIndexWithoutAResultScoresNothing) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 10);
    Result out;
    // Ren's question has three choices, so index 5 lies past them. The turn is still used up, with
    // an empty text and no points.
    chat->setRoomAnswerResult(charaItem(1), 5, out);
    EXPECT_EQ(out.result, kChatRoomAnswerResultNone);
    EXPECT_FLOAT_EQ(out.loveChanceGuage, 10);
    ASSERT_EQ(out.answerMsgList.size(), 1u);
    EXPECT_EQ(out.answerMsgList[0].msg, "") << "no text at that index";
}

TEST(ChatAnswer, LovePointsCountOnlyForTheCurrentCharacterOrAnotherOnesLiveLongTalk) {
    ChatWorld world;
    world.writeLongTalks({{"1", "99", "1", "101", "1"}}, {{101, 1, "Hi", 0}});
    ChatService* chat = world.start();
    setGauge(1, 33, 0);
    EXPECT_TRUE(chat->canAddLovePt(charaItem(1)));
    EXPECT_FLOAT_EQ(chat->getLoveChanceGuagePercent(charaItem(1)), 33);
    ChatTalkTopItemDTO pr = charaItem(1);
    // Still the current character, but the item type alone is enough to refuse the points.
    pr.itemType = kTopItemPR;
    EXPECT_FALSE(chat->canAddLovePt(pr));
    EXPECT_FALSE(chat->canAddLovePt(charaItem(2))) << "no room";

    // Kai: a live long talk, then completed; Sora: a short talk.
    chat->addNewChatTalk(3, kChatTalkTypeLong, kStageGroup1, ChatWorld::now() + 100, 0);
    setGauge(3, 12, 0);
    EXPECT_TRUE(chat->canAddLovePt(charaItem(3)));
    EXPECT_FLOAT_EQ(chat->getLoveChanceGuagePercent(charaItem(3)), 12);
    // Goes well past the talk's time of now + 100, so the next tick can deliver its only line and
    // complete it.
    engine::DeviceClock::advance(200);
    world.tick();
    EXPECT_TRUE(live(3).isTalkCompleted);
    EXPECT_FALSE(chat->canAddLovePt(charaItem(3)));
    // The gauge was set to 12 above, yet it reads 0 once the talk no longer counts.
    EXPECT_FLOAT_EQ(chat->getLoveChanceGuagePercent(charaItem(3)), 0);
    chat->addNewChatTalk(2, kChatTalkTypeShort, kStageGroup1, ChatWorld::now() + 100, 201);
    EXPECT_FALSE(chat->canAddLovePt(charaItem(2)));

    EXPECT_EQ(chat->getLoveChancePt(), 50);
}

TEST(ChatAnswer, OpeningARoomShowsTheUnreadMessagesOfAllItsTalks) {
    ChatWorld world;
    ChatService* chat = reachRensQuestion(world, 0);
    std::vector<ChatRoomMsgItemDTO> fresh, answers;
    // Opening the room moves its unread words to the shown list and returns them. The pending
    // answer is returned too but stays pending.
    chat->getRoomMsgHistoryForDisplayWait(charaItem(1), fresh, answers);
    EXPECT_EQ(types(fresh), (std::vector<int>{kMsgCharaWord, kMsgCharaWord}));
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(live(1).shownMsgList.size(), 2u);
    EXPECT_EQ(chat->getUnReadChatMsgTotalCount(), 0);
    // fresh still holds the two words from the first call, so finding it empty also shows that the
    // call clears its output.
    chat->getRoomMsgHistoryForDisplayWait(charaItem(1), fresh, answers);
    EXPECT_TRUE(fresh.empty());

    std::vector<ChatRoomMsgItemDTO> shown;
    // This variant returns what has already been shown, so the same two words come back.
    chat->getRoomMsgHistoryForDisplay(charaItem(1), shown, answers);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(answers.size(), 1u);
    const std::string stored = world.storedJson(1).back();
    // isDisplayed and lastMsgAt are neighbours in the stored text, so one search ties the unseen
    // flag to a message time that begins with 17.
    EXPECT_EQ(stored.find("\"isDisplayed\":\"0\",\"lastMsgAt\":\"17"), std::string::npos)
        << "no arrived message is stored as unseen";
}
