/*
 * Exercises four DAOs that mirror their tables in memory: owned items, read information, talk
 * results and watched stories. createTable also loads the stored rows, and after that hasRecord
 * and its relatives answer for what has been added. The rule checked throughout is that memory
 * follows the database: a write that fails must not appear in memory. Repeated adds create no
 * second row, and a correct talk or a chosen story option is not taken back by a later false.
 */
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"
#include "DataModel/DAO/Player/PlayerTalkDAO.h"
#include "support/LogCapture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Makes every write of that kind on the table fail, as a full or broken disk would.
std::string abortTrigger(const std::string& table, const std::string& event) {
    // The event is part of the trigger name, so one table can have both, such as
    // no_INSERT_playerTalk and no_UPDATE_playerTalk.
    return "CREATE TRIGGER no_" + event + "_" + table + " BEFORE " + event + " ON " + table +
           " BEGIN SELECT RAISE(ABORT, 'no'); END;";
}

} // namespace

TEST(PlayerIdSets, StartLoadsWhatTheTablesHold) {
    TestDatabase db;
    // The rows are stored before the DAOs are started, so createTable has to load them.
    // playerStory is left out to cover a start without a table.
    ASSERT_EQ(
        db.exec("CREATE TABLE playerItem (itemId INTEGER PRIMARY KEY NOT NULL);"
                "INSERT INTO playerItem VALUES (4), (9);"
                "CREATE TABLE playerTalk (talkId INTEGER PRIMARY KEY NOT NULL, isCorrect INTEGER NOT NULL "
                "DEFAULT 0);"
                "INSERT INTO playerTalk VALUES (1, 1), (2, 0);"
                "CREATE TABLE playerInformation (id INTEGER PRIMARY KEY NOT NULL);"
                "INSERT INTO playerInformation VALUES (30), (10);"),
        0);
    PlayerItemDAO* items = PlayerItemDAO::getInstance();
    PlayerTalkDAO* talks = PlayerTalkDAO::getInstance();
    PlayerInformationDAO* news = PlayerInformationDAO::getInstance();
    PlayerStoryDAO* stories = PlayerStoryDAO::getInstance();
    ASSERT_EQ(items->createTable(), 0);
    ASSERT_EQ(talks->createTable(), 0);
    ASSERT_EQ(news->createTable(), 0);
    ASSERT_EQ(stories->createTable(), 0);
    EXPECT_TRUE(items->hasRecord(4) && items->hasRecord(9));
    EXPECT_FALSE(items->hasRecord(5));
    EXPECT_TRUE(talks->isCorrect(1));
    // Talk 2 is stored as not correct. It still counts as a record, so the two questions have to
    // be kept apart.
    EXPECT_TRUE(talks->hasRecord(2));
    EXPECT_FALSE(talks->isCorrect(2));
    // Stored as 30, 10 but held in ascending order.
    EXPECT_EQ(news->m_ids, (std::vector<int>{10, 30}));
    EXPECT_FALSE(stories->hasRecord(1));
}

TEST(PlayerIdSets, ItemsAndNewsAddOnceAndNeverClaimAFailedInsert) {
    TestDatabase db;
    PlayerItemDAO* items = PlayerItemDAO::getInstance();
    PlayerInformationDAO* news = PlayerInformationDAO::getInstance();
    ASSERT_EQ(items->createTable(), 0);
    ASSERT_EQ(news->createTable(), 0);

    items->add(5);
    items->add(5);
    EXPECT_TRUE(items->hasRecord(5));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerItem"), "1");
    news->add(7);
    news->add(2);
    news->add(7);
    // 7, 2, 7 becomes {2, 7}: sorted, with the repeat dropped.
    EXPECT_EQ(news->m_ids, (std::vector<int>{2, 7}));
    EXPECT_TRUE(news->hasRecord(2));
    // Holds a value beforehand to show that initIds replaces the contents instead of appending.
    std::vector<int> out = {99};
    news->initIds(out);
    EXPECT_EQ(out, (std::vector<int>{2, 7}));

    ASSERT_EQ(db.exec(abortTrigger("playerItem", "INSERT")), 0);
    ASSERT_EQ(db.exec(abortTrigger("playerInformation", "INSERT")), 0);
    LogCapture log;
    items->add(6);
    news->add(8);
    // The insert was aborted, so the id must not be remembered, or the item would seem owned until
    // the next start.
    EXPECT_FALSE(items->hasRecord(6));
    EXPECT_FALSE(news->hasRecord(8));
    EXPECT_TRUE(items->hasRecord(5));
    EXPECT_EQ(news->m_ids, (std::vector<int>{2, 7}));
    EXPECT_EQ(log.failuresIn("writeOne"), 2) << log.text();
}

TEST(PlayerIdSets, TalkResultOnceCorrectStaysCorrect) {
    TestDatabase db;
    PlayerTalkDAO* talks = PlayerTalkDAO::getInstance();
    ASSERT_EQ(talks->createTable(), 0);
    struct Step {
        int talkId;
        bool correct;
        bool expect;
    };
    // Talk 5 is right at once and stays so after a false. Talk 6 is wrong twice, then right, and
    // also ignores the last false.
    const Step steps[] = {
        {5, true, true},   {5, false, true}, {6, false, false},
        {6, false, false}, {6, true, true},  {6, false, true},
    };
    for (const Step& s : steps) {
        talks->updateData(s.talkId, s.correct);
        EXPECT_TRUE(talks->hasRecord(s.talkId));
        EXPECT_EQ(talks->isCorrect(s.talkId), s.expect) << s.talkId << " " << s.correct;
    }
    // Six updates over two talk ids leave two rows.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerTalk"), "2");
    EXPECT_FALSE(talks->hasRecord(99));
    EXPECT_FALSE(talks->isCorrect(99));

    ASSERT_EQ(db.exec(abortTrigger("playerTalk", "INSERT")), 0);
    // Both kinds of write are blocked, so the new result can't be stored either way.
    ASSERT_EQ(db.exec(abortTrigger("playerTalk", "UPDATE")), 0);
    talks->updateData(7, true);
    EXPECT_FALSE(talks->hasRecord(7));
    // The failed write leaves earlier results in memory as they were.
    EXPECT_TRUE(talks->isCorrect(5));
}

TEST(PlayerIdSets, StoryChoicesAccumulateAndWatchedFlagsFollow) {
    TestDatabase db;
    PlayerStoryDAO* stories = PlayerStoryDAO::getInstance();
    ASSERT_EQ(stories->createTable(), 0);

    // The first add stores a row and marks the story watched even when no option was chosen.
    stories->add(10, 3, "A", false, false);
    EXPECT_TRUE(stories->hasRecord(10));
    EXPECT_TRUE(stories->hasWatchedRecord(10));
    std::vector<PlayerStoryEntity> rows = stories->getSelectedInfoList(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].storyId, 10);
    EXPECT_EQ(rows[0].routeGId, 3);
    EXPECT_EQ(rows[0].routeId, "A");
    EXPECT_FALSE(rows[0].isSelect_a || rows[0].isSelect_b);
    EXPECT_TRUE(rows[0].isWatched);

    // Choices only add up.
    stories->add(10, 3, "A", false, true);
    rows = stories->getSelectedInfoList(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].isSelect_a);
    EXPECT_TRUE(rows[0].isSelect_b);
    // The call passes false for b, yet b stays set from the call before, as the new choices are
    // merged with the stored ones.
    stories->add(10, 3, "A", true, false);
    rows = stories->getSelectedInfoList(10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].isSelect_a && rows[0].isSelect_b);

    // Another route of the same story is its own row; a route label is a bound value.
    stories->add(10, 3, "B'; DROP TABLE playerStory; --", true, false);
    rows = stories->getSelectedInfoList(10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].routeId, "B'; DROP TABLE playerStory; --");

    // Watched without a row: counts at once, the story still has no row.
    stories->updateToWatched(11);
    EXPECT_TRUE(stories->hasWatchedRecord(11));
    EXPECT_FALSE(stories->hasRecord(11));
    // Id 0 is not accepted as a story, so it is not remembered as watched.
    stories->updateToWatched(0);
    EXPECT_FALSE(stories->hasWatchedRecord(0));

    // Story 10 has two rows and story 11 is known only in memory. Both must stop counting as
    // watched.
    stories->updateToUnWatched({10, 11});
    EXPECT_FALSE(stories->hasWatchedRecord(10));
    EXPECT_FALSE(stories->hasWatchedRecord(11));
    EXPECT_TRUE(stories->hasRecord(10));
    stories->add(10, 3, "A", false, false); // no choice: nothing written
    EXPECT_FALSE(stories->hasWatchedRecord(10));
    stories->updateToWatched(10);
    EXPECT_TRUE(stories->hasWatchedRecord(10));
    // Both route rows of story 10 are marked, because the flag is set per story and not per route.
    // Story 11 has no row to count.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM playerStory WHERE isWatched = 1"), "2");

    // A failed write is not claimed.
    stories->add(20, 1, "A", false, false);
    // add marked story 20 as watched. This has to be undone before the triggers exist, or the
    // check below could not tell a false claim from the old state.
    stories->updateToUnWatched({20});
    ASSERT_EQ(db.exec(abortTrigger("playerStory", "UPDATE")), 0);
    ASSERT_EQ(db.exec(abortTrigger("playerStory", "INSERT")), 0);
    LogCapture log;
    stories->updateToWatched(20);
    stories->add(21, 1, "A", true, false);
    EXPECT_FALSE(stories->hasWatchedRecord(20));
    EXPECT_FALSE(stories->hasRecord(21));
}
