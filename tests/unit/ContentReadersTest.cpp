/*
 * Checks the readers for characters, items, stories, pictures and voice samples against small
 * tables written for each test. Character data comes from two tables that the character reader
 * joins into one list, which needs the generic word handle to be named before the first read. The
 * character reader holds its list until a reload is asked for, while the item rate reader sees a
 * changed table on its next call. The tests also settle how duplicates, order, empty texts and
 * missing rows come out, and the last one runs the readers on empty tables.
 */
#include "DataModel/DAO/CharaDAO.h"
#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/ItemDAO.h"
#include "DataModel/DAO/ItemRateDAO.h"
#include "DataModel/DAO/StoryDAO.h"
#include "DataModel/DAO/UnlockMaterialDAO.h"
#include "DataModel/DAO/VoiceSampleDAO.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"

#include <gtest/gtest.h>

namespace {

using DB = MasterDatabase;

// The launch names the generic word handles before any reader runs.
void nameWordCharaHandle() {
    // The word rows are read through this generic handle, which gets its table name from this
    // call, so a test that reads characters must make it before the first read.
    sqliteDAO::getInstance(sqliteDAO::kTableWordChara)->initParam("word_chara", {});
}

bool writeWordChara(DB& db, const std::vector<std::vector<std::string>>& rows) {
    DB::Columns columns;
    // The last entry of the field list gets no column. Writing i + 1 < size() instead of i <
    // size() - 1 also keeps an empty list from wrapping around to a huge unsigned limit.
    for (size_t i = 0; i + 1 < kFieldWordChara.size(); ++i) {
        columns.push_back({kFieldWordChara[i], DB::kText});
    }
    return db.write("word_chara", columns, rows);
}

// A word_chara row whose every text names its column, so a swapped index shows.
std::vector<std::string> wordRow(const std::string& charaId, const std::string& tag) {
    std::vector<std::string> row = {charaId};
    // The bound must match the one in writeWordChara: with n entries both give n - 1 cells, here
    // one id and n - 2 texts. With the tag one, the column name holds one:name.
    for (size_t i = 1; i + 1 < kFieldWordChara.size(); ++i) {
        row.push_back(tag + ":" + kFieldWordChara[i]);
    }
    return row;
}

const DB::Columns kCharaColumns = {{"charaId", DB::kKey},
                                   {"charaType", DB::kInt},
                                   {"image_real", DB::kText},
                                   {"albumOrder", DB::kInt},
                                   {"chat_S_firstRouteGId", DB::kInt},
                                   {"chat_S_interval_sec", DB::kInt}};

} // namespace

TEST(CharaDAO, MergesEachCharacterWithItsWordRowByDecimalId) {
    DB db;
    nameWordCharaHandle();
    ASSERT_TRUE(db.write("chara", kCharaColumns,
                         {{"1", "0", "real_01", "3", "501", "3600"},
                          {"2", "1", "real_02", "1", "502", "60"},
                          {"3", "0", "real_03", "2", "503", "60"}}));
    // "01" is not the decimal text of 1; character 3 has no word row at all.
    ASSERT_TRUE(writeWordChara(db, {wordRow("01", "zero-one"), wordRow("2", "two"), wordRow("1", "one"),
                                    wordRow("1", "second-one")}));

    // Ids are compared as text and the first equal row wins. Character 1 passes over 01, takes the
    // row tagged one and ignores second-one; character 3 finds no row and is still listed, with
    // empty texts.
    const std::vector<CharaDTO>* list = CharaDAO::getInstance()->getAllDTODataList(false);
    ASSERT_EQ(list->size(), 3u);
    const CharaDTO& one = (*list)[0];
    EXPECT_EQ(one.charaId, 1);
    EXPECT_EQ(one.image_real, "real_01");
    EXPECT_EQ(one.chat_S_firstRouteGId, 501);
    EXPECT_EQ(one.chat_S_interval_sec, 3600);
    EXPECT_EQ(one.name, "one:name");
    EXPECT_EQ(one.chatName, "one:chatName");
    EXPECT_EQ(one.memo3, "one:memo3");
    EXPECT_EQ(one.friend_phrase, "one:friend_phrase");
    EXPECT_EQ(one.friend_like_msg, "one:friend_like_msg");
    EXPECT_EQ(one.friend_like_run_msg, "one:friend_like_run_msg");
    EXPECT_EQ(one.friend_like_cancel_msg, "one:friend_like_cancel_msg");
    EXPECT_EQ((*list)[1].charaType, 1);
    EXPECT_EQ((*list)[1].height, "two:height");
    EXPECT_EQ((*list)[2].name, "");
    EXPECT_EQ((*list)[2].chatName, "");
    EXPECT_EQ((*list)[2].birthday, "");

    EXPECT_EQ(CharaDAO::getInstance()->getChatName(2, false), "two:chatName");
    EXPECT_EQ(CharaDAO::getInstance()->getChatName(9, false), "");
}

TEST(CharaDAO, LookupKeepsTheRecordForAnUnknownIdAndReloadsOnlyOnRequest) {
    DB db;
    nameWordCharaHandle();
    ASSERT_TRUE(db.write("chara", kCharaColumns, {{"1", "0", "real_01", "1", "0", "0"}}));
    ASSERT_TRUE(writeWordChara(db, {wordRow("1", "old")}));
    CharaDAO* dao = CharaDAO::getInstance();
    CharaDTO out;
    EXPECT_EQ(out.charaId, -1);
    // This miss leaves the record alone, but it has already loaded the list with the old words.
    // That is why the next lookup without a reload still gives old:name.
    dao->getDTODataById(7, out, false);
    EXPECT_EQ(out.charaId, -1);

    ASSERT_TRUE(writeWordChara(db, {wordRow("1", "new")}));
    dao->getDTODataById(1, out, false);
    EXPECT_EQ(out.name, "old:name");
    dao->getDTODataById(1, out, true);
    EXPECT_EQ(out.name, "new:name");
}

TEST(CharaDAO, WithoutAWordTableCharactersKeepEmptyTexts) {
    DB db;
    nameWordCharaHandle();
    ASSERT_TRUE(db.write("chara", kCharaColumns, {{"1", "0", "real_01", "1", "0", "0"}}));
    LogCapture log;
    // The word table is not written in this test. The character must stay in the list all the
    // same, so missing words cost the texts and not the character.
    const std::vector<CharaDTO>* list = CharaDAO::getInstance()->getAllDTODataList(false);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].image_real, "real_01");
    EXPECT_EQ((*list)[0].name, "");
}

TEST(ItemDAO, ReadsItemsAndFiltersNormalAndAlbumOnes) {
    DB db;
    // The rows show three forms of baseRate: 1.5 as text, empty, and n/a, where the last two read
    // as 0. Item 1 also has 6000000000, more than 32 bits can hold, so baseCarePoint needs a
    // 64-bit field.
    ASSERT_TRUE(db.write("item",
                         {{"itemId", DB::kKey},
                          {"type", DB::kInt},
                          {"isAlbum", DB::kInt},
                          {"albumOrder", DB::kReal},
                          {"baseCarePoint", DB::kInt},
                          {"baseRate", DB::kText},
                          {"image", DB::kText},
                          {"unlock_storyIds", DB::kText}},
                         {{"1", "0", "1", "2.5", "6000000000", "1.5", "item_01.png", "0"},
                          {"2", "1", "1", "1", "10", "", "item_02.png", "12,13"},
                          {"3", "0", "0", "0", "10", "n/a", "item_03.png", ""}}));
    ItemDAO* dao = ItemDAO::getInstance();
    ItemEntity out;
    dao->getEntityDataById(1, out, false);
    EXPECT_EQ(out.itemId, 1);
    EXPECT_EQ(out.baseCarePoint, 6000000000LL);
    EXPECT_DOUBLE_EQ(out.baseRate, 1.5);
    EXPECT_FLOAT_EQ(out.albumOrder, 2.5f);
    EXPECT_TRUE(out.isAlbum);
    dao->getEntityDataById(2, out, false);
    EXPECT_DOUBLE_EQ(out.baseRate, 0.0); // empty text
    EXPECT_EQ(out.unlock_storyIds, "12,13");
    dao->getEntityDataById(3, out, false);
    EXPECT_DOUBLE_EQ(out.baseRate, 0.0); // not a number
    dao->getEntityDataById(4, out, false);
    EXPECT_EQ(out.itemId, 3);

    // Items 1 and 3, with type 0, are the normal ones. The album list goes by isAlbum and gives 1
    // and 2, so item 1 is in both. Item 2 stays second there although its albumOrder 1 is lower
    // than item 1's 2.5, so the caller has to sort if it needs that order.
    const std::vector<ItemEntity> normal = dao->getNormalEntityDataList(false);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].itemId, 1);
    EXPECT_EQ(normal[1].itemId, 3);
    const std::vector<ItemEntity> album = dao->getAlbumEntityDataList(false);
    ASSERT_EQ(album.size(), 2u);
    EXPECT_EQ(album[1].itemId, 2);
}

TEST(ItemRateDAO, ReadsTheRowsOfOneItemOnEveryCall) {
    DB db;
    const DB::Columns columns = {{"itemRateId", DB::kKey},
                                 {"itemId", DB::kInt},
                                 {"stageId", DB::kInt},
                                 {"charaId", DB::kInt},
                                 {"rate", DB::kText}};
    ASSERT_TRUE(
        db.write("itemRate", columns,
                 {{"1", "5", "4", "1", "0.25"}, {"2", "6", "4", "1", "1"}, {"3", "5", "99", "99", ""}}));
    ItemRateDAO* dao = ItemRateDAO::getInstance();
    // Rows 1 and 3 belong to item 5. The 99 in row 3 comes back as stored, with no matching
    // against a stage or character, and the empty rate reads as 0.
    std::vector<ItemRateEntity> rates = dao->getEntityDataListById(5);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_DOUBLE_EQ(rates[0].rate, 0.25);
    EXPECT_EQ(rates[1].stageId, 99);
    EXPECT_DOUBLE_EQ(rates[1].rate, 0.0);
    EXPECT_EQ(dao->getAllEntityDataList().size(), 3u);

    // No reload is asked for, yet the new row is seen at once: this reader holds no list between
    // calls.
    ASSERT_TRUE(db.write("itemRate", columns, {{"1", "5", "4", "1", "2"}}));
    rates = dao->getEntityDataListById(5);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_DOUBLE_EQ(rates[0].rate, 2.0);
}

TEST(StoryDAO, LookupsTakeTheFirstMatchAndAMissReadsStoryIdMinusOne) {
    DB db;
    ASSERT_TRUE(db.write("story",
                         {{"storyId", DB::kKey},
                          {"storyType", DB::kText},
                          {"stageId", DB::kInt},
                          {"charaId", DB::kInt},
                          {"routeGId", DB::kInt},
                          {"title", DB::kText},
                          {"unlock_DOW", DB::kText}},
                         {{"10", "P", "1", "0", "100", "Prologue", ""},
                          {"11", "S", "4", "1", "101", "First", "土"},
                          {"12", "F_ED", "9", "1", "102", "Friend end", ""},
                          {"13", "F_ED", "9", "2", "103", "Friend end 2", ""},
                          {"14", "S", "4", "1", "104", "Duplicate", ""}}));
    StoryDAO* dao = StoryDAO::getInstance();
    StoryEntity out;
    dao->getEntityDataById(11, out);
    EXPECT_EQ(out.title, "First");
    EXPECT_EQ(out.unlock_DOW, "土");
    // The character comes first and the stage second. Stories 11 and 14 both fit character 1 at
    // stage 4, and the earlier row wins.
    dao->getEntityDataById(1, 4, out);
    EXPECT_EQ(out.storyId, 11);
    dao->getStoryData("P", out);
    EXPECT_EQ(out.routeGId, 100);
    // Two stories share the type F_ED and the character decides between them, so character 2 gets
    // story 13 and not 12.
    dao->getStoryData(2, "F_ED", out);
    EXPECT_EQ(out.storyId, 13);

    // No row has the type ALL. A miss sets storyId to -1 and leaves the fields of the story read
    // before, so the id has to be tested before the rest is used.
    dao->getStoryData("ALL", out);
    EXPECT_EQ(out.storyId, -1);
    EXPECT_EQ(out.title, "Friend end 2"); // the other fields stay
    dao->getEntityDataById(3, 4, out);
    EXPECT_EQ(out.storyId, -1);
}

TEST(UnlockMaterialDAO, ListsPortraitsAndStillsOfACharacterByTheirOrder) {
    DB db;
    // Each row holds a portrait and a still, with an order for each. Character 1's portraits sort
    // as real_b (1), real_a (3); row 3 has order 0 but no portrait, so it is left out instead of
    // coming first. The stills come out as still_c (1), still_b (2), with row 1 left out for the
    // same reason.
    ASSERT_TRUE(db.writeUnlockMaterial({{"1", "1", "11", "real_a", "3", "", "0"},
                                        {"2", "1", "12", "real_b", "1", "still_b", "2"},
                                        {"3", "1", "13", "", "0", "still_c", "1"},
                                        {"4", "2", "21", "real_other", "0", "still_other", "0"}}));
    UnlockMaterialDAO* dao = UnlockMaterialDAO::getInstance();
    std::vector<UnlockMaterialEntity> out(3);
    dao->getRealCharaDataListByCharaId(1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].image_real, "real_b");
    EXPECT_EQ(out[1].image_real, "real_a");
    dao->getStillDataListByCharaId(1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].image_still, "still_c");
    EXPECT_EQ(out[1].storyId, 12);
    // The list still holds two stills here, so a character without rows must clear it.
    dao->getStillDataListByCharaId(9, out);
    EXPECT_TRUE(out.empty());
}

TEST(VoiceSampleDAO, GivesTheCharactersSamplesInIdOrderWithEOnlyOnRequest) {
    DB db;
    // A plain integer id lets the table hold the rows out of id order.
    ASSERT_TRUE(
        db.write("voiceSample",
                 {{"id", DB::kInt}, {"charaId", DB::kInt}, {"type", DB::kText}, {"voicePath", DB::kText}},
                 {{"5", "2", "N", "v5"},
                  {"2", "2", "E", "v2"},
                  {"3", "2", "N", "v3"},
                  {"1", "1", "N", "v1"},
                  {"4", "2", "n", "v4"}}));
    VoiceSampleDAO* dao = VoiceSampleDAO::getInstance();
    // Character 2 has ids 5, 2, 3 and 4 in written order. Sorting by id and leaving out type E
    // gives v3, v5. The lower-case n of v4 is not taken as N, so v4 is absent from both results.
    std::deque<VoiceSampleEntity> samples = dao->getEntityDataDeque(2, false);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].voicePath, "v3");
    EXPECT_EQ(samples[1].voicePath, "v5");
    samples = dao->getEntityDataDeque(2, true);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].voicePath, "v2");
    EXPECT_EQ((*dao->getAllEntityDataList(false))[0].id, 1);
}

TEST(ContentReaders, EmptyTablesAreLoggedAndLookupsKeepTheirRecords) {
    DB db;
    nameWordCharaHandle();
    ASSERT_TRUE(db.writeEmpty("chara", kCharaColumns));
    ASSERT_TRUE(db.writeEmpty("item", {{"itemId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("itemRate", {{"itemRateId", DB::kKey}, {"itemId", DB::kInt}}));
    ASSERT_TRUE(db.writeEmpty("story", {{"storyId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("unlockMaterial", {{"id", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("voiceSample", {{"id", DB::kKey}}));
    // Started after the tables are written, so it counts what the readers log and not the set-up.
    LogCapture log;

    EXPECT_TRUE(CharaDAO::getInstance()->getAllDTODataList(false)->empty());
    EXPECT_EQ(log.failuresIn("getAllDTODataList"), 1);
    CharaDTO chara;
    chara.name = "kept";
    CharaDAO::getInstance()->getDTODataById(1, chara, false);
    EXPECT_EQ(chara.name, "kept");
    EXPECT_EQ(log.failuresIn("getAllDTODataList"), 1); // an empty table still counts as loaded

    ItemEntity item;
    ItemDAO::getInstance()->getEntityDataById(1, item, false);
    EXPECT_EQ(item.itemId, -1);
    EXPECT_TRUE(ItemDAO::getInstance()->getNormalEntityDataList(false).empty());
    EXPECT_TRUE(ItemRateDAO::getInstance()->getEntityDataListById(1).empty());

    StoryEntity story;
    // Starts from an id other than -1, so the check shows that the miss really overwrites it.
    story.storyId = 5;
    StoryDAO::getInstance()->getStoryData("P", story);
    EXPECT_EQ(story.storyId, -1);

    std::vector<UnlockMaterialEntity> material(1);
    UnlockMaterialDAO::getInstance()->getRealCharaDataListByCharaId(1, material);
    EXPECT_TRUE(material.empty());
    EXPECT_TRUE(VoiceSampleDAO::getInstance()->getEntityDataDeque(1, true).empty());
    // item, story, unlockMaterial and voiceSample, once each
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 4);
}
