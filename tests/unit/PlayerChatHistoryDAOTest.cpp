/*
 * Exercises the two chat history tables through their DAOs, which share one test database. Both
 * offer an upsert: updateData changes the row whose id the record carries, or inserts a new row
 * when there is none, and returns the id of the row written. List reads pick the newest rows up to
 * a limit but hand them back oldest first, with 0 meaning no limit. Failed inserts are provoked
 * with a trigger and show up as id 0.
 */
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "support/LogCapture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ChatHistoryTables : public ::testing::Test {
protected:
    void SetUp() override {
        history = PlayerChatHistoryDAO::getInstance();
        timeLine = PlayerChatTLHistoryDAO::getInstance();
        ASSERT_EQ(history->createTable(), 0);
        ASSERT_EQ(timeLine->createTable(), 0);
    }

    // The id is left at its initial value. stageGroup 3 and routeGid 4 differ from each other and
    // from chatTalkType, so swapped columns would show.
    static PlayerChatHistoryEntity room(int rId, bool group, const std::string& json) {
        PlayerChatHistoryEntity e;
        e.rId = rId;
        e.isGroupChat = group;
        e.chatTalkType = 2;
        e.stageGroup = 3;
        e.routeGid = 4;
        e.json = json;
        return e;
    }

    TestDatabase db;
    PlayerChatHistoryDAO* history = nullptr;
    PlayerChatTLHistoryDAO* timeLine = nullptr;
};

} // namespace

TEST_F(ChatHistoryTables, UpsertInsertsOnceThenUpdatesTheSameRow) {
    // Holds escaped quotes, an empty value, a backslash and a four-byte emoji, all of which must
    // come back byte for byte.
    const std::string json =
        "[{\"msg\":\"say \\\"hi\\\"\",\"stamp\":\"\",\"path\":\"a\\\\b\",\"text\":\"おはよう😀\"}]";
    PlayerChatHistoryEntity e = room(2, false, json);
    const long long id = history->updateData(e);
    ASSERT_GT(id, 0);

    e.id = id;
    e.isTalkCompleted = true;
    // The added space makes the second write differ from the first and shows that the text is not
    // trimmed.
    e.json = json + " ";
    // The same id comes back, which together with the row count of 1 proves an update and not a
    // second insert.
    EXPECT_EQ(history->updateData(e), id);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChatHistory"), "1");

    PlayerChatHistoryEntity back;
    history->getEntityDataById(static_cast<int>(id), back);
    EXPECT_EQ(back.id, id);
    EXPECT_EQ(back.rId, 2);
    EXPECT_EQ(back.chatTalkType, 2);
    EXPECT_EQ(back.stageGroup, 3);
    EXPECT_FALSE(back.isGroupChat);
    EXPECT_TRUE(back.isTalkCompleted);
    EXPECT_EQ(back.routeGid, 4);
    EXPECT_EQ(back.json, json + " ");

    // An id with no row is inserted afresh, under a new id.
    PlayerChatHistoryEntity stray = room(5, true, "[]");
    stray.id = 7;
    const long long strayId = history->updateData(stray);
    EXPECT_GT(strayId, 0);
    EXPECT_NE(strayId, id);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChatHistory"), "2");

    // A miss leaves the record alone; deleting ignores unknown and negative ids.
    PlayerChatHistoryEntity untouched = room(9, false, "kept");
    history->getEntityDataById(999, untouched);
    EXPECT_EQ(untouched.json, "kept");
    history->deleteData(-1);
    history->deleteData(999);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChatHistory"), "2");
    history->deleteData(id);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChatHistory"), "1");
}

TEST_F(ChatHistoryTables, RoomReadGivesTheNewestRowsOldestFirst) {
    std::vector<long long> ids;
    // With 120 rows in the room and a limit of 100, the oldest 20 drop out, so the result runs
    // from m20 to m119.
    for (int i = 0; i < 120; ++i) {
        ids.push_back(history->insertData(room(2, false, "m" + std::to_string(i))));
        // Rows of other rooms in between: the same owner as a group room, and another character.
        history->insertData(room(2, true, "group"));
        history->insertData(room(3, false, "other"));
    }
    // Starts with three blank records. A read that appended instead of replacing would give 103.
    std::vector<PlayerChatHistoryEntity> out(3);
    history->getEntityDataList(2, false, out, 100);
    ASSERT_EQ(out.size(), 100u);
    EXPECT_EQ(out.front().id, ids[20]);
    EXPECT_EQ(out.front().json, "m20");
    EXPECT_EQ(out.back().id, ids[119]);
    for (size_t i = 1; i < out.size(); ++i) {
        // Strictly rising ids prove the order and also rule out duplicates.
        EXPECT_LT(out[i - 1].id, out[i].id);
        EXPECT_EQ(out[i].rId, 2);
        EXPECT_FALSE(out[i].isGroupChat);
    }
    // A limit of 0 lifts the cap, so all 120 rows of the single room come back, without the 240
    // rows of the others.
    history->getEntityDataList(2, false, out, 0);
    EXPECT_EQ(out.size(), 120u);
    history->getEntityDataList(2, true, out, 5);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].json, "group");
    // A room without rows empties the list, whereas a missed lookup by id leaves its record as it
    // was.
    history->getEntityDataList(8, false, out, 10);
    EXPECT_TRUE(out.empty());
}

TEST_F(ChatHistoryTables, FailedInsertGivesIdZero) {
    ASSERT_EQ(db.exec("CREATE TRIGGER no_insert BEFORE INSERT ON playerChatHistory "
                      "BEGIN SELECT RAISE(ABORT, 'no'); END;"),
              0);
    LogCapture log;
    EXPECT_EQ(history->updateData(room(2, false, "[]")), 0);
    EXPECT_EQ(history->insertData(room(2, false, "[]")), 0);
    // One failure from each call: the upsert and the plain insert both report under writeOne.
    EXPECT_EQ(log.failuresIn("writeOne"), 2);

    // A record that kept id 0 is inserted afresh once writes work again.
    ASSERT_EQ(db.exec("DROP TRIGGER no_insert"), 0);
    PlayerChatHistoryEntity e = room(2, false, "[]");
    e.id = 0;
    EXPECT_GT(history->updateData(e), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChatHistory"), "1");
}

TEST_F(ChatHistoryTables, TimeLineGivesTheNewestPostsOldestFirst) {
    // Stored out of time order, so sorting by id instead of msgAt would fail the 100, 200, 300,
    // 400, 500 check.
    const int msgAts[] = {500, 100, 400, 200, 300};
    for (int i = 0; i < 5; ++i) {
        PlayerChatTLHistoryEntity e;
        e.chatTimeLineId = i + 1;
        e.msgAt = msgAts[i];
        EXPECT_GT(timeLine->updateData(e), 0);
    }
    std::vector<PlayerChatTLHistoryEntity> out;
    timeLine->getALLEntityDataList(out, 0);
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].msgAt, 100 * static_cast<int>(i + 1));
    }
    // The two newest are 500 and 400, returned as 400, 500. The post at 400 was the third one
    // stored, hence chatTimeLineId 3.
    timeLine->getALLEntityDataList(out, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].msgAt, 400);
    EXPECT_EQ(out[0].chatTimeLineId, 3);
    EXPECT_EQ(out[1].msgAt, 500);

    // Upsert: the stored post moves in time, an unknown id is a new row.
    PlayerChatTLHistoryEntity moved = out[0];
    // 50 is earlier than the oldest stored time of 100, so the post must move to the front.
    moved.msgAt = 50;
    EXPECT_EQ(timeLine->updateData(moved), moved.id);
    PlayerChatTLHistoryEntity stray;
    stray.id = 42;
    stray.chatTimeLineId = 9;
    stray.msgAt = 600;
    EXPECT_NE(timeLine->updateData(stray), 42);
    timeLine->getALLEntityDataList(out, 0);
    // Five posts plus the stray one make six. The moved post adds no row.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out.front().chatTimeLineId, 3);
    EXPECT_EQ(out.back().chatTimeLineId, 9);
}
