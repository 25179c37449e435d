/*
 * Fills the master and player tables with a small default world, which a test may then overwrite
 * table by table before start loads it. Talks and their lines live in separate tables joined by
 * routeGId, and the helpers write both together. After start, tick moves the clock and the service
 * in step, and storedJson reads back what the service has saved.
 */
#include "support/ChatWorld.h"

#include "Data/GameData.h"
#include "DataModel/DAO/FieldName.h"
#include "DataModel/DAO/Player/PlayerChatHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerChatTLHistoryDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "Utils/KVUtil.h"
#include "engine/DeviceClock.h"
#include "support/PlayerTables.h"
#include "support/WordTables.h"

#include <gtest/gtest.h>

namespace {

using DB = MasterDatabase;

// Shared by the long and short talk tables. Rows are matched to columns by position, so a talk
// lists its values in this order.
const DB::Columns kTalkColumns = {{"chatTalkId", DB::kKey},
                                  {"charaId", DB::kInt},
                                  {"stageGroup", DB::kInt},
                                  {"routeGId", DB::kInt},
                                  {"rarity", DB::kReal}};

// detailRows fills these by position: a column added, removed or moved here needs the same change
// there.
const DB::Columns kDetailColumns = {
    {"chatTalkDetailId", DB::kKey}, {"routeGId", DB::kInt}, {"routeId", DB::kInt},
    {"charaId", DB::kInt},          {"word", DB::kText},    {"hisStampId", DB::kInt},
    {"myStampIds", DB::kText},      {"wait", DB::kInt},     {"result_a", DB::kInt},
    {"result_b", DB::kInt},         {"result_c", DB::kInt}, {"choice_a", DB::kText},
    {"choice_b", DB::kText},        {"choice_c", DB::kText}};

// Ids count up from 1 in the order of the lines, starting over for each table. The character is
// written as 0 in every row, so a line is tied to its talk by routeGId alone. Result and choice
// with the same index belong to the same answer.
std::vector<std::vector<std::string>> detailRows(const std::vector<ChatWorld::Line>& lines) {
    std::vector<std::vector<std::string>> rows;
    int id = 1;
    for (const ChatWorld::Line& l : lines) {
        rows.push_back({std::to_string(id++), std::to_string(l.routeGId), std::to_string(l.routeId), "0",
                        l.word, std::to_string(l.hisStampId), l.myStampIds, std::to_string(l.wait),
                        std::to_string(l.results[0]), std::to_string(l.results[1]),
                        std::to_string(l.results[2]), l.choices[0], l.choices[1], l.choices[2]});
    }
    return rows;
}

} // namespace

// Sets just the type and the character; the other fields keep the values the DTO starts with.
ChatTalkTopItemDTO charaItem(int charaId) {
    ChatTalkTopItemDTO item;
    item.itemType = kTopItemChara;
    item.charaId = charaId;
    return item;
}

ChatWorld::ChatWorld() {
    engine::DeviceClock::set(kT0);
    // This is static state that an earlier test may have changed, so it is cleared along with
    // setting the clock.
    KVUtil::TimeUtil::_diffTimeFromServer = 0;
    WordTables::nameHandles();
    PlayerTables::create();
    PlayerChatHistoryDAO::getInstance()->createTable();
    PlayerChatTLHistoryDAO::getInstance()->createTable();

    // Sora's first route group, 201, is the one her short talk line below is written under. Ren
    // and Kai have 0 here, and no line uses group 0.
    writeCharas({{"1", "0", "0", "0"}, {"2", "201", "600", "300"}, {"3", "0", "900", "300"}});
    DB::Columns words;
    // The last entry of kFieldWordChara is left out and the first becomes the key. Writing the
    // bound as i + 1 keeps an empty list from wrapping around below zero.
    for (size_t i = 0; i + 1 < kFieldWordChara.size(); ++i) {
        words.push_back({kFieldWordChara[i], i == 0 ? DB::kKey : DB::kText});
    }
    std::vector<std::vector<std::string>> wordRows;
    const char* names[] = {"Ren", "Sora", "Kai"};
    for (int id = 1; id <= 3; ++id) {
        // The row is as wide as the column list and starts out empty, then a few positions are
        // filled. For id 2 these are "Sora" at 2, "subSora" at 3 and "phraseSora" at 13. The
        // indexes follow the order of kFieldWordChara, which must give at least 14 columns here.
        std::vector<std::string> row(words.size());
        row[0] = std::to_string(id);
        row[2] = names[id - 1];
        row[3] = std::string("sub") + names[id - 1];
        row[13] = std::string("phrase") + names[id - 1];
        wordRows.push_back(row);
    }
    EXPECT_TRUE(db.write("word_chara", words, wordRows));
    EXPECT_TRUE(db.write("setting",
                         {{"settingId", DB::kKey},
                          {"talkResultPt_hugeSuccess", DB::kInt},
                          {"talkResultPt_success", DB::kInt},
                          {"talkResultPt_failure", DB::kInt},
                          {"userDefaultName", DB::kText}},
                         {{"1", "30", "10", "2", "Guest"}}));
    EXPECT_TRUE(db.write("chatStamp", {{"chatStampId", DB::kKey}, {"image", DB::kText}},
                         {{"1", "stamp_01.png"}, {"2", "stamp_02.png"}, {"3", "stamp_03.png"}}));
    // Mind the units: the 30 is in minutes, so 1800 seconds, while the 20 before it and the 600
    // after it are seconds.
    writeChatLong({{"1", "1", "1", "50", "20", "30", "600", "0"}});
    writeChatSetting({"0", "0", "5", "100", "3600", "0"});
    writeIgnoreWords({{"1", "1", "0", "Are you there?"}});
    // Ren's one long talk: a greeting, a question with three answers, a reply.
    Line greet{101, 1, "Hi #name", 30};
    Line ask{101, 2, "How are you?", 10};
    ask.choices[0] = "Fine";
    ask.choices[1] = "Tired";
    ask.choices[2] = "Great!";
    // A result is not the position of its choice: "Fine" is the first answer but carries 2, and
    // "Tired" is the second but carries 1.
    ask.results[0] = 2;
    ask.results[1] = 1;
    ask.results[2] = 3;
    Line reply{101, 3, "Glad to hear", 0};
    // The 101 in the talk row is what links it to the three lines, which all carry that routeGId.
    writeLongTalks({{"1", "1", "1", "101", "1"}}, {greet, ask, reply});
    // The second talk uses 99 for both character and group, which matches none of the three
    // characters and not the player's group either.
    writeShortTalks({{"1", "2", "99", "201", "1"}, {"2", "99", "99", "301", "1"}},
                    {{201, 1, "Sora here", 5}, {301, 1, "Anyone?", 5}});
    // With no rows, there is no timeline post and no PR entry until a test writes some.
    writeTimeLine({});
    writeChatPR({});

    setPlayer("charaId", "1");
    setPlayer("stageId", "4");
    setPlayer("userName", "Mio");
    setPlayer("isChatTutorialFinished", "1");
    // Equal to the fixed clock, so the time since the selection starts at zero and grows by one
    // with each tick.
    setPlayer("firstCharaSelectedAt", std::to_string(kT0));
}

void ChatWorld::setPlayer(const std::string& column, const std::string& value) {
    PlayerDAO::getInstance()->updateData(column, value);
}

// Talks and lines are written together so that the two tables cannot drift apart. Every routeGId
// named in a talk should have lines.
void ChatWorld::writeLongTalks(const std::vector<std::vector<std::string>>& talks,
                               const std::vector<Line>& lines) {
    EXPECT_TRUE(db.write("chatLongTalk", kTalkColumns, talks));
    EXPECT_TRUE(db.write("chatLongTalk_detail", kDetailColumns, detailRows(lines)));
}

void ChatWorld::writeShortTalks(const std::vector<std::vector<std::string>>& talks,
                                const std::vector<Line>& lines) {
    EXPECT_TRUE(db.write("chatShortTalk", kTalkColumns, talks));
    EXPECT_TRUE(db.write("chatShortTalk_detail", kDetailColumns, detailRows(lines)));
}

void ChatWorld::writeChatLong(const std::vector<std::vector<std::string>>& rows) {
    EXPECT_TRUE(db.write("chatLong",
                         {{"chatLongId", DB::kKey},
                          {"charaId", DB::kInt},
                          {"stageGroup", DB::kInt},
                          {"loveChanceGetPt", DB::kInt},
                          {"waitToRead_sec", DB::kInt},
                          {"waitToIgnoreMsg_min", DB::kInt},
                          {"disableChatTime_sec", DB::kInt},
                          {"maxWaitChatTime_sec", DB::kInt}},
                         rows));
}

void ChatWorld::writeChatSetting(const std::vector<std::string>& row) {
    // The caller gives six values and the id goes in front, which makes the seven that the columns
    // below expect.
    std::vector<std::string> full = {"1"};
    full.insert(full.end(), row.begin(), row.end());
    EXPECT_TRUE(db.write("chatSetting",
                         {{"id", DB::kKey},
                          {"talk_pr_visible", DB::kInt},
                          {"talk_infeed_visible", DB::kInt},
                          {"talkHistory_readCount", DB::kInt},
                          {"talkHistory_maxMsgCount", DB::kInt},
                          {"tl_interval_min_sec", DB::kInt},
                          {"tl_interval_max_sec", DB::kInt}},
                         {full}));
}

void ChatWorld::writeTimeLine(const std::vector<std::vector<std::string>>& rows) {
    EXPECT_TRUE(db.write("chatTimeLine",
                         {{"chatTimeLineId", DB::kKey},
                          {"charaId", DB::kInt},
                          {"image", DB::kText},
                          {"msg", DB::kText},
                          {"rarity", DB::kReal},
                          {"unlock_DOW", DB::kText}},
                         rows));
}

void ChatWorld::writeChatPR(const std::vector<std::vector<std::string>>& rows) {
    EXPECT_TRUE(db.write("chatPR",
                         {{"chatPRId", DB::kKey},
                          {"chatName", DB::kText},
                          {"talk_msg", DB::kText},
                          {"image_chat_thumbnail", DB::kText},
                          {"url_android", DB::kText}},
                         rows));
}

void ChatWorld::writeCharas(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::vector<std::string>> full;
    for (const auto& row : rows) {
        // Each row needs its four values, as they are read by index. {"2", "201", "600", "300"}
        // becomes 2, type 0, "tmb_02.png", "pic_02.png", 201, 600, 300. The zero in the file names
        // is fixed, so id 10 would give "tmb_010.png".
        full.push_back(
            {row[0], "0", "tmb_0" + row[0] + ".png", "pic_0" + row[0] + ".png", row[1], row[2], row[3]});
    }
    EXPECT_TRUE(db.write("chara",
                         {{"charaId", DB::kKey},
                          {"charaType", DB::kInt},
                          {"image_chat_thumbnail", DB::kText},
                          {"image_friends_pic", DB::kText},
                          {"chat_S_firstRouteGId", DB::kInt},
                          {"chat_S_firstWait_sec", DB::kInt},
                          {"chat_S_interval_sec", DB::kInt}},
                         full));
}

void ChatWorld::writeIgnoreWords(const std::vector<std::vector<std::string>>& rows) {
    EXPECT_TRUE(db.write(
        "word_chara_chat_ignore_msg",
        {{"id", DB::kKey}, {"charaId", DB::kInt}, {"stageGroup", DB::kInt}, {"word", DB::kText}}, rows));
}

ChatService* ChatWorld::start() {
    // This has to come before the first use of the service. Calling service() or tick() earlier
    // would create it while GameData is still unloaded.
    GameData::getInstance()->init();
    return ChatService::getInstance();
}

void ChatWorld::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the monitor runs, so the monitor sees the new second. tick(3)
        // calls it at 1, 2 and 3 seconds, not once after a jump of 3, so a deadline in between is
        // met on its own second.
        engine::DeviceClock::advance(1);
        service()->monitoringTimer(1.0f);
    }
}

long ChatWorld::now() {
    return KVUtil::TimeUtil::getNow();
}

std::vector<std::string> ChatWorld::storedJson(int charaId) {
    std::vector<PlayerChatHistoryEntity> rows;
    PlayerChatHistoryDAO::getInstance()->getEntityDataList(charaId, false, rows, 0);
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.json);
    }
    return out;
}

// Counts through storedJson, so both helpers see the same rows.
int ChatWorld::storedRoomCount(int charaId) {
    return static_cast<int>(storedJson(charaId).size());
}
