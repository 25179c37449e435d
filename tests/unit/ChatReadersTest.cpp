/*
 * Checks the readers of the chat master tables against small tables written for each test. The
 * talk readers treat 99 as a wildcard for character, group or stage, while the long-talk settings
 * need an exact match. Readers of whole tables keep their rows after the first read, so a later
 * write shows only after a reload. A lookup that finds nothing leaves the caller's record as it
 * was, and an empty table gives defaults or an empty list and a logged failure.
 */
#include "DataModel/DAO/ChatGroupDAO.h"
#include "DataModel/DAO/ChatGroupTalkDAO.h"
#include "DataModel/DAO/ChatGroupTalkDetailDAO.h"
#include "DataModel/DAO/ChatLongDAO.h"
#include "DataModel/DAO/ChatLongTalkDAO.h"
#include "DataModel/DAO/ChatLongTalkDetailDAO.h"
#include "DataModel/DAO/ChatPRDAO.h"
#include "DataModel/DAO/ChatSettingDAO.h"
#include "DataModel/DAO/ChatShortTalkDAO.h"
#include "DataModel/DAO/ChatShortTalkDetailDAO.h"
#include "DataModel/DAO/ChatStampDAO.h"
#include "DataModel/DAO/ChatTimeLineDAO.h"
#include "support/LogCapture.h"
#include "support/MasterDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using DB = MasterDatabase;

// Both the long and the short talk table are written with these columns, so one set of rows serves
// two readers.
const DB::Columns kChatTalkColumns = {{"chatTalkId", DB::kKey}, {"charaId", DB::kInt},
                                      {"stageGroup", DB::kInt}, {"routeGId", DB::kInt},
                                      {"rarity", DB::kReal},    {"unlock_DOW", DB::kText}};

const DB::Columns kChatLongColumns = {{"chatLongId", DB::kKey},          {"charaId", DB::kInt},
                                      {"stageGroup", DB::kInt},          {"loveChanceGetPt", DB::kInt},
                                      {"waitToRead_sec", DB::kInt},      {"waitToIgnoreMsg_min", DB::kInt},
                                      {"disableChatTime_sec", DB::kInt}, {"maxWaitChatTime_sec", DB::kInt}};

const DB::Columns kStampColumns = {{"chatStampId", DB::kInt}, {"image", DB::kText}};

} // namespace

TEST(ChatTalkBaseDAO, CharacterAndGroupQueriesIncludeThe99Rows) {
    DB db;
    // For character 3 and group 2, rows 1 to 4 cover the four mixes of exact value and 99. Row 5
    // has the wrong group and row 6 the wrong character, so each fails on one side only.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "3", "2", "10", "1", "月"},   {"2", "3", "99", "11", "1", ""}, {"3", "99", "2", "12", "1", ""},
        {"4", "99", "99", "13", "0.5", ""}, {"5", "3", "1", "14", "1", ""},  {"6", "4", "2", "15", "1", ""}};
    ASSERT_TRUE(db.write("chatLongTalk", kChatTalkColumns, rows));
    ASSERT_TRUE(db.write("chatShortTalk", kChatTalkColumns, rows));
    // Both readers are called through their base class, so the same expectations hold for either
    // table.
    ChatTalkBaseDAO* readers[] = {ChatLongTalkDAO::getInstance(), ChatShortTalkDAO::getInstance()};
    for (ChatTalkBaseDAO* reader : readers) {
        LogCapture log;
        const std::vector<ChatTalkEntity> talks = reader->getEntityDataById(3, kStageGroup2);
        // The set ignores order but would also hide a row returned twice. The size check after it
        // closes that gap.
        std::set<std::pair<int, int>> pairs;
        for (const ChatTalkEntity& talk : talks) {
            pairs.insert({talk.stageGroup, talk.charaId});
        }
        EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{2, 3}, {99, 3}, {2, 99}, {99, 99}}));
        ASSERT_EQ(talks.size(), 4u);
        // The full match comes first and the 99/99 row last, so index 3 is row 4, with rarity 0.5
        // and route group 13.
        EXPECT_EQ(talks[0].unlock_DOW, "月");
        EXPECT_FLOAT_EQ(talks[3].rarity, 0.5f);
        EXPECT_EQ(talks[3].routeGId, 13);
        EXPECT_TRUE(reader->getEntityDataById(5, kStageGroup3).size() == 1u); // only the 99/99 row
        EXPECT_EQ(reader->getAllEntityDataList().size(), 6u);
        EXPECT_EQ(log.lines().size(), 0u); // these queries never log
    }
}

TEST(ChatTalkDetailBaseDAO, AppendsLinesInTheOrderReadAndLogsAnEmptyGroup) {
    DB db;
    const DB::Columns columns = {
        {"chatTalkDetailId", DB::kInt}, {"routeGId", DB::kInt}, {"routeId", DB::kInt},
        {"charaId", DB::kInt},          {"word", DB::kText},    {"hisStampId", DB::kInt},
        {"myStampIds", DB::kText},      {"wait", DB::kInt},     {"result_b", DB::kInt},
        {"choice_b", DB::kText}};
    // The row with id 2 is written first, so a sort by id or routeId would swap the lines and show
    // up below. Row 3 belongs to another route group and must stay out.
    const std::vector<std::vector<std::string>> rows = {
        {"2", "7", "2", "3", "second", "0", "1,2,3", "30", "3", "Great"},
        {"1", "7", "1", "3", "first", "12", "", "5", "0", ""},
        {"3", "8", "1", "3", "other", "0", "", "0", "0", ""}};
    for (const char* table : {"chatLongTalk_detail", "chatShortTalk_detail", "chatGroupTalk_detail"}) {
        ASSERT_TRUE(db.write(table, columns, rows));
    }
    ChatTalkDetailBaseDAO* readers[] = {ChatLongTalkDetailDAO::getInstance(),
                                        ChatShortTalkDetailDAO::getInstance(),
                                        ChatGroupTalkDetailDAO::getInstance()};
    for (ChatTalkDetailBaseDAO* reader : readers) {
        // The list starts with one blank line. Its size of 3 after the call shows that the two
        // matches were appended and nothing was cleared.
        std::vector<ChatTalkDetailEntity> lines(1);
        reader->getTalkDetailDataList(7, lines);
        ASSERT_EQ(lines.size(), 3u) << reader->getDAO()->getTableName();
        EXPECT_EQ(lines[1].word, "second"); // no sort: the order read
        EXPECT_EQ(lines[1].myStampIds, "1,2,3");
        EXPECT_EQ(lines[1].wait, 30);
        EXPECT_EQ(lines[1].result_b, 3);
        EXPECT_EQ(lines[1].choice_b, "Great");
        // The table has no choice_c column. A missing column leaves the field at its default
        // instead of failing the read.
        EXPECT_EQ(lines[1].choice_c, "");
        EXPECT_EQ(lines[2].hisStampId, 12);
        LogCapture log;
        // No row has group 9. The list keeps its three lines, and the capture, begun just before,
        // counts only this failure.
        reader->getTalkDetailDataList(9, lines);
        EXPECT_EQ(lines.size(), 3u);
        EXPECT_EQ(log.failuresIn("getTalkDetailDataList"), 1);
    }
}

TEST(ChatLongDAO, MatchesCharacterAndGroupExactlyWithoutWildcard) {
    DB db;
    // Rows 1 and 3 hold 99 where a talk reader would accept it, so a wildcard in this lookup would
    // return one of them. 4000000000 is above 2147483647 and needs a 64-bit field.
    ASSERT_TRUE(db.write("chatLong", kChatLongColumns,
                         {{"1", "3", "99", "1", "1", "1", "1", "1"},
                          {"2", "3", "2", "4000000000", "15", "60", "600", "1200"},
                          {"3", "99", "1", "1", "1", "1", "1", "1"}}));
    ChatLongDAO* dao = ChatLongDAO::getInstance();
    ChatLongEntity out;
    dao->getEntityDataById(3, kStageGroup2, out, false);
    EXPECT_EQ(out.chatLongId, 2);
    EXPECT_EQ(out.loveChanceGetPt, 4000000000LL);
    EXPECT_EQ(out.waitToRead_sec, 15);
    EXPECT_EQ(out.waitToIgnoreMsg_min, 60);
    EXPECT_EQ(out.disableChatTime_sec, 600);
    EXPECT_EQ(out.maxWaitChatTime_sec, 1200);

    // The same record serves two misses. Its -1 is the default id, which shows that a failed
    // lookup writes nothing into it.
    ChatLongEntity miss;
    dao->getEntityDataById(3, kStageGroup1, miss, false); // group 99 and chara 99 rows don't count
    EXPECT_EQ(miss.chatLongId, -1);
    dao->getEntityDataById(4, kStageGroup1, miss, false);
    EXPECT_EQ(miss.chatLongId, -1);
}

TEST(ChatStampDAO, ImagePathIsEmptyForUnknownStampsAndIdsBelowOne) {
    DB db;
    // Row 0 exists on purpose. The image path for id 0 is empty because of the id itself, while
    // the plain lookup further down does find that row.
    ASSERT_TRUE(db.write("chatStamp", kStampColumns, {{"0", "stamp_00.png"}, {"4", "stamp_04.png"}}));
    ChatStampDAO* dao = ChatStampDAO::getInstance();
    EXPECT_EQ(dao->getStampImagePath(4), "stamp_04.png");
    EXPECT_EQ(dao->getStampImagePath(0), "");
    EXPECT_EQ(dao->getStampImagePath(5), "");
    ChatStampEntity out;
    dao->getEntityDataById(0, out, false);
    EXPECT_EQ(out.image, "stamp_00.png");

    // The kept list serves the old rows until a reload.
    ASSERT_TRUE(db.write("chatStamp", kStampColumns, {{"5", "stamp_05.png"}}));
    EXPECT_EQ(dao->getStampImagePath(5), "");
    // true forces a new read of the table. Before it, stamp 5 is unknown although its row is
    // already written.
    dao->getAllEntityDataList(true);
    EXPECT_EQ(dao->getStampImagePath(5), "stamp_05.png");
}

TEST(ChatSettingDAO, ReadsTheFirstRowOnceForTheLifeOfTheProcess) {
    DB db;
    const DB::Columns columns = {{"id", DB::kKey},
                                 {"talk_pr_visible", DB::kInt},
                                 {"talk_infeed_visible", DB::kInt},
                                 {"tl_rectangle_visible", DB::kInt},
                                 {"talkHistory_readCount", DB::kInt},
                                 {"talkHistory_maxMsgCount", DB::kInt},
                                 {"tl_interval_min_sec", DB::kInt},
                                 {"tl_interval_max_sec", DB::kInt}};
    // The visible flags are numbers in the table, and any value but 0 reads as true: the 2 for
    // tl_rectangle_visible shows it.
    ASSERT_TRUE(db.write("chatSetting", columns, {{"1", "1", "0", "2", "5", "200", "60", "300"}}));
    const ChatSettingEntity& first = ChatSettingDAO::getInstance()->getEntity();
    EXPECT_EQ(first.id, 1);
    EXPECT_TRUE(first.talk_pr_visible);
    EXPECT_FALSE(first.talk_infeed_visible);
    EXPECT_TRUE(first.tl_rectangle_visible);
    EXPECT_EQ(first.talkHistory_readCount, 5);
    EXPECT_EQ(first.talkHistory_maxMsgCount, 200);
    EXPECT_EQ(first.tl_interval_min_sec, 60);
    EXPECT_EQ(first.tl_interval_max_sec, 300);

    ASSERT_TRUE(db.writeEmpty("chatSetting", columns));
    // The table is empty by now, so the 5 can only come from the record kept since the first call.
    EXPECT_EQ(ChatSettingDAO::getInstance()->getEntity().talkHistory_readCount, 5);
}

TEST(ChatSettingDAO, AnEmptyTableGivesTheDefaultRecord) {
    DB db;
    ASSERT_TRUE(db.writeEmpty("chatSetting", {{"id", DB::kKey}}));
    // The capture starts before the first getEntity, because the failure is logged while the table
    // is read.
    LogCapture log;
    const ChatSettingEntity& setting = ChatSettingDAO::getInstance()->getEntity();
    // The id of -1 is how a caller can tell the default record from a real row. The flags are off
    // and the intervals 0.
    EXPECT_EQ(setting.id, -1);
    EXPECT_FALSE(setting.talk_pr_visible);
    EXPECT_EQ(setting.tl_interval_max_sec, 0);
    EXPECT_EQ(log.failuresIn("getEntity"), 1);
}

TEST(ChatKeptLists, PRTimeLineAndGroupsReadTheirRows) {
    DB db;
    // The address holds a question mark, an ampersand and single quotes. It must come back
    // unchanged, so neither writing nor reading may treat the quotes as the end of the text.
    ASSERT_TRUE(db.write("chatPR",
                         {{"chatPRId", DB::kKey}, {"chatName", DB::kText}, {"url_android", DB::kText}},
                         {{"1", "Other game", "https://example.com/?a=1&b='2'"}}));
    ASSERT_TRUE(
        db.write("chatTimeLine",
                 {{"chatTimeLineId", DB::kKey},
                  {"charaId", DB::kInt},
                  {"image", DB::kText},
                  {"msg", DB::kText},
                  {"rarity", DB::kReal},
                  {"unlock_SDate", DB::kText}},
                 {{"1", "3", "tl_01.png", "Morning!", "2.5", "*/*/1"}, {"2", "4", "", "Night", "1", ""}}));
    ASSERT_TRUE(db.write(
        "chatGroup",
        {{"chatGroupId", DB::kKey}, {"name", DB::kText}, {"member", DB::kText}, {"thumbnail", DB::kText}},
        {{"1", "Class", "1,2,3", "group_01.png"}}));
    const std::vector<ChatPREntity>& pr = ChatPRDAO::getInstance()->getAllEntityDataList(false);
    ASSERT_EQ(pr.size(), 1u);
    EXPECT_EQ(pr[0].url_android, "https://example.com/?a=1&b='2'");
    EXPECT_EQ(pr[0].url_ios, "");

    ChatTimeLineEntity post;
    ChatTimeLineDAO::getInstance()->getEntityDataById(1, post, false);
    EXPECT_EQ(post.msg, "Morning!");
    EXPECT_FLOAT_EQ(post.rarity, 2.5f);
    // The reader hands the date rule on as plain text, stars included, without working it out.
    EXPECT_EQ(post.unlock_SDate, "*/*/1");
    // There is no post 9, so the record still holds post 1 from the lookup before. A caller who
    // reuses a record must check its id.
    ChatTimeLineDAO::getInstance()->getEntityDataById(9, post, false);
    EXPECT_EQ(post.chatTimeLineId, 1);

    ChatGroupEntity group;
    ChatGroupDAO::getInstance()->getEntityDataById(1, group, false);
    EXPECT_EQ(group.member, "1,2,3");
}

TEST(ChatGroupTalkDAO, GroupAndStageQueriesIncludeThe99Rows) {
    DB db;
    ASSERT_TRUE(db.write("chatGroupTalk",
                         {{"chatGroupTalkId", DB::kKey},
                          {"chatGroupId", DB::kInt},
                          {"stageId", DB::kInt},
                          {"routeGId", DB::kInt},
                          {"rarity", DB::kReal}},
                         {{"1", "1", "4", "10", "1"},
                          {"2", "1", "99", "11", "1"},
                          {"3", "99", "4", "12", "1"},
                          {"4", "99", "99", "13", "1"},
                          {"5", "1", "6", "14", "1"},
                          {"6", "2", "4", "15", "1"}}));
    ChatGroupTalkDAO* dao = ChatGroupTalkDAO::getInstance();
    // Ids are sorted before comparing, so the test fixes which talks are returned but not their
    // order.
    auto ids = [](const std::vector<ChatGroupTalkEntity>& talks) {
        std::vector<int> out;
        for (const ChatGroupTalkEntity& talk : talks) {
            out.push_back(talk.chatGroupTalkId);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(dao->getEntityDataById(1, 4)), (std::vector<int>{1, 2, 3, 4}));
    // With a list, a talk fits if its stage is any of those given or 99. That adds row 5 through
    // stage 6 and drops rows 1 and 3, whose stage is 4.
    EXPECT_EQ(ids(dao->getEntityDataById(1, std::vector<int>{0, 6})), (std::vector<int>{2, 4, 5}));
    // Here the list names stages to leave out. Group 1 has talks for stages 4, 99 and 6, so only
    // row 5 remains.
    EXPECT_EQ(dao->getPatternIds(1, {4, 99}), (std::vector<int>{5}));
    EXPECT_EQ(dao->getAllEntityDataList().size(), 6u);
}

TEST(ChatReaders, EmptyTablesAreLoggedAndLookupsKeepTheirRecords) {
    DB db;
    ASSERT_TRUE(db.writeEmpty("chatLong", kChatLongColumns));
    ASSERT_TRUE(db.writeEmpty("chatStamp", kStampColumns));
    ASSERT_TRUE(db.writeEmpty("chatPR", {{"chatPRId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("chatTimeLine", {{"chatTimeLineId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("chatGroup", {{"chatGroupId", DB::kKey}}));
    ASSERT_TRUE(db.writeEmpty("chatGroupTalk", {{"chatGroupTalkId", DB::kKey}}));
    LogCapture log;
    ChatLongEntity chatLong;
    ChatLongDAO::getInstance()->getEntityDataById(1, kStageGroup1, chatLong, false);
    EXPECT_EQ(chatLong.chatLongId, -1);
    EXPECT_EQ(ChatStampDAO::getInstance()->getStampImagePath(1), "");
    EXPECT_TRUE(ChatPRDAO::getInstance()->getAllEntityDataList(false).empty());
    EXPECT_TRUE(ChatTimeLineDAO::getInstance()->getAllEntityDataList(false).empty());
    EXPECT_TRUE(ChatGroupDAO::getInstance()->getAllEntityDataList(false).empty());
    EXPECT_TRUE(ChatGroupTalkDAO::getInstance()->getAllEntityDataList().empty());
    // One failure for each of the six empty tables. The single lookups for the long-talk settings
    // and the stamp path count too, since they load the whole list first.
    EXPECT_EQ(log.failuresIn("getAllEntityDataList"), 6);
    // This table was not written at all. The query still returns an empty list, and it runs after
    // the count so that it can't affect it.
    EXPECT_TRUE(ChatLongTalkDAO::getInstance()->getEntityDataById(1, kStageGroup1).empty()); // no table
}
