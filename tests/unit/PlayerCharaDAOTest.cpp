/*
 * Exercises the playerChara table through PlayerCharaDAO on a real SQLite database: seeding,
 * whole-record updates, refused or failed writes, and malformed stored values. The fixture creates
 * the table before each test, so the cases start from seven default rows. Lookups answer from a
 * list the DAO keeps unless their second argument asks for a reload, and updateData can reload
 * that list after writing. Direct SQL through db therefore checks what is stored, while DAO reads
 * check what is remembered.
 */
#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "support/LogCapture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class PlayerCharaTable : public ::testing::Test {
protected:
    void SetUp() override {
        dao = PlayerCharaDAO::getInstance();
        ASSERT_EQ(dao->createTable(), 0);
    }

    // Changes only part of the current record. isWatchedFriendED and isShared stay false, so a
    // write that mixes up neighbouring flags shows in the round trip.
    PlayerCharaDTO sample(int charaId) {
        // Copied by value, because the returned pointer leads to a slot that a later lookup
        // overwrites.
        PlayerCharaDTO dto = *dao->getDTODataById(charaId, false);
        dto.stageId = 13;
        dto.carePoint = 7000000000LL; // beyond 32 bits
        dto.loveChanceCount = 2;
        dto.loveChanceGuage = 37.5f;
        dto.clearedTypes = {kStageClearedTypeLove, kStageClearedTypeFriend, kStageClearedTypeNone};
        dto.isWatchedCharaSelectStory = true;
        dto.isWatchedLoveED = true;
        dto.isAddedFirstLongChat = true;
        return dto;
    }

    TestDatabase db;
    PlayerCharaDAO* dao = nullptr;
};

void expectDefault(const PlayerCharaDTO& dto, int charaId) {
    EXPECT_EQ(dto.charaId, charaId);
    EXPECT_EQ(dto.stageId, 0);
    EXPECT_EQ(dto.carePoint, 0);
    EXPECT_EQ(dto.loveChanceCount, 0);
    EXPECT_EQ(dto.loveChanceGuage, 0.0f);
    EXPECT_EQ(dto.clearedTypes, (std::vector<StageClearedType>{kStageClearedTypeNone, kStageClearedTypeNone,
                                                               kStageClearedTypeNone}));
    EXPECT_FALSE(dto.isWatchedCharaSelectStory || dto.isWatchedFriendED || dto.isWatchedLoveED ||
                 dto.isShared || dto.isAddedFirstLongChat);
}

} // namespace

TEST_F(PlayerCharaTable, FirstStartSeedsSevenCharacters) {
    const std::vector<PlayerCharaDTO>* list = dao->getAllDTODataList(false);
    ASSERT_EQ(list->size(), 7u);
    for (int i = 0; i < 7; ++i) {
        expectDefault((*list)[i], i + 1);
    }
    // A later start inserts nothing.
    EXPECT_EQ(dao->createTable(), 0);
    EXPECT_EQ(dao->countAlldata(), 7);
    EXPECT_EQ(dao->getAllDTODataList(true)->size(), 7u);

    const PlayerCharaDTO* none = dao->getDTODataById(9, false);
    // A miss gives a non-null placeholder with charaId -1 and no cleared types, where a seeded row
    // has three.
    EXPECT_EQ(none->charaId, -1);
    EXPECT_TRUE(none->clearedTypes.empty());
    // The slot is reused: the next lookup overwrites it.
    EXPECT_EQ(dao->getDTODataById(4, false), none);
    EXPECT_EQ(none->charaId, 4);
}

TEST_F(PlayerCharaTable, WholeRecordRoundTripAndListFollowsTable) {
    const PlayerCharaDTO dto = sample(2);
    EXPECT_EQ(dao->updateData(dto, true), 0);

    const PlayerCharaDTO back = *dao->getDTODataById(2, false); // kept list, already reloaded
    EXPECT_EQ(back.stageId, 13);
    EXPECT_EQ(back.carePoint, 7000000000LL);
    EXPECT_EQ(back.loveChanceCount, 2);
    EXPECT_FLOAT_EQ(back.loveChanceGuage, 37.5f);
    EXPECT_EQ(back.clearedTypes, dto.clearedTypes);
    EXPECT_TRUE(back.isWatchedCharaSelectStory);
    EXPECT_FALSE(back.isWatchedFriendED);
    EXPECT_TRUE(back.isWatchedLoveED);
    EXPECT_FALSE(back.isShared);
    EXPECT_TRUE(back.isAddedFirstLongChat);
    // 37.5 is exact in binary, so its text form has no rounding, and typeof shows that the number
    // was not stored as text.
    EXPECT_EQ(db.scalar("SELECT typeof(loveChanceGuage) || ' ' || loveChanceGuage FROM playerChara "
                        "WHERE charaId = 2"),
              "real 37.5");
    EXPECT_EQ(db.scalar("SELECT carePoint FROM playerChara WHERE charaId = 2"), "7000000000");
    // The neighbours keep their defaults.
    expectDefault(*dao->getDTODataById(1, false), 1);
    expectDefault(*dao->getDTODataById(3, false), 3);

    // Without a reload the kept list stays as it was until asked.
    PlayerCharaDTO next = back;
    next.stageId = 14;
    EXPECT_EQ(dao->updateData(next, false), 0);
    // The table already holds 14 here. The kept list still says 13 until the next read, with true,
    // reloads it.
    EXPECT_EQ(dao->getDTODataById(2, false)->stageId, 13);
    EXPECT_EQ(dao->getDTODataById(2, true)->stageId, 14);
}

TEST_F(PlayerCharaTable, RefusedAndFailedWritesAreNotClaimed) {
    struct Case {
        int charaId;
        bool clearedTypes;
        const char* why;
    };
    const Case refused[] = {
        {0, true, "charaId 0"},
        {-1, true, "charaId -1"},
        {2, false, "no cleared types"},
    };
    for (const Case& c : refused) {
        // Valid apart from the one thing the case changes, so the refusal can only come from that.
        PlayerCharaDTO dto = sample(2);
        dto.charaId = c.charaId;
        if (!c.clearedTypes) {
            dto.clearedTypes.clear();
        }
        // A new capture per case, so the count of 1 belongs to this write alone.
        LogCapture log;
        EXPECT_NE(dao->updateData(dto, true), 0) << c.why;
        EXPECT_EQ(log.failuresIn("updateData"), 1) << c.why;
    }
    // The sample carries stageId 13, so a row written despite a refusal would be counted here.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerChara WHERE stageId != 0"), "0");

    ASSERT_EQ(
        db.exec(
            "CREATE TRIGGER no_update BEFORE UPDATE ON playerChara BEGIN SELECT RAISE(ABORT, 'no'); END;"),
        0);
    LogCapture log;
    EXPECT_NE(dao->updateData(sample(2), true), 0);
    EXPECT_GE(log.failuresIn("runStatement"), 1);
    expectDefault(*dao->getDTODataById(2, false), 2);
}

TEST_F(PlayerCharaTable, MalformedStoredValuesReadAsZero) {
    // SQLite keeps text that is not a number as text even in a numeric column, so these strings
    // really reach the conversion.
    ASSERT_EQ(db.exec("UPDATE playerChara SET stageId = 'x7', carePoint = '', loveChanceGuage = 'abc', "
                      "clearedType_2 = 9 WHERE charaId = 5"),
              0);
    const PlayerCharaDTO dto = *dao->getDTODataById(5, true);
    EXPECT_EQ(dto.stageId, 0);
    EXPECT_EQ(dto.carePoint, 0);
    EXPECT_EQ(dto.loveChanceGuage, 0.0f);
    ASSERT_EQ(dto.clearedTypes.size(), 3u);
    // clearedType_2 is element 1 of the list, and its stored 9 is passed on as it is.
    EXPECT_EQ(dto.clearedTypes[1], 9);

    PlayerCharaDTO empty;
    // An empty row converts to charaId 0 with three None entries, unlike the -1 and empty list of
    // a failed lookup.
    dao->covertToDTO({}, empty);
    expectDefault(empty, 0);
}
