#pragma once

#include "Service/ChatService.h"
#include "support/MasterDatabase.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

// A small chat world for the chat model's tests: three characters (1 Ren, 2 Sora, 3 Kai), the player on
// character 1 at stage 4 (group 1), and chat masters that tests replace as they need. The game clock is
// fixed at kT0. Write the tables, then call start(), which loads GameData and creates the service.
class ChatWorld {
public:
    static constexpr std::time_t kT0 = 1700000000;

    struct Line {
        Line(int group, int id, std::string text, long seconds, int hisStamp = 0, std::string myStamps = "")
            : routeGId(group), routeId(id), word(std::move(text)), wait(seconds), hisStampId(hisStamp),
              myStampIds(std::move(myStamps)) {}

        int routeGId;
        int routeId;
        std::string word;
        long wait;
        int hisStampId;
        std::string myStampIds;
        std::string choices[3] = {"", "", ""};
        int results[3] = {0, 0, 0};
    };

    ChatWorld();

    // Player row columns, written before start().
    void setPlayer(const std::string& column, const std::string& value);
    // Long talks of "chatLongTalk" and their lines; each talk: id, chara, group, routeGId, rarity.
    void writeLongTalks(const std::vector<std::vector<std::string>>& talks, const std::vector<Line>& lines);
    void writeShortTalks(const std::vector<std::vector<std::string>>& talks, const std::vector<Line>& lines);
    // chatLong rows: id, chara, group, loveChanceGetPt, waitToRead, waitToIgnore_min, disable, maxWait.
    void writeChatLong(const std::vector<std::vector<std::string>>& rows);
    // chatSetting: pr visible, infeed visible, readCount, maxMsgCount, tl min, tl max.
    void writeChatSetting(const std::vector<std::string>& row);
    // chatTimeLine rows: id, chara, image, msg, rarity, unlock_DOW.
    void writeTimeLine(const std::vector<std::vector<std::string>>& rows);
    void writeChatPR(const std::vector<std::vector<std::string>>& rows);
    // chara rows: id, chat_S_firstRouteGId, chat_S_firstWait_sec, chat_S_interval_sec.
    void writeCharas(const std::vector<std::vector<std::string>>& rows);
    // word_chara_chat_ignore_msg rows: id, chara, stageGroup, word.
    void writeIgnoreWords(const std::vector<std::vector<std::string>>& rows);

    // Loads GameData from the tables and creates the service (which builds its caches).
    ChatService* start();
    ChatService* service() { return ChatService::getInstance(); }

    // Moves the clock one second and runs the monitor, n times.
    void tick(int n = 1);
    static long now();

    // The stored history rows of a character, oldest first.
    std::vector<std::string> storedJson(int charaId);
    int storedRoomCount(int charaId);

    MasterDatabase db;
};

ChatTalkTopItemDTO charaItem(int charaId);
