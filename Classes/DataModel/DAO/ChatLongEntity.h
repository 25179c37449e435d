#pragma once

#include <cstdint>

// One row of "chatLong": the long-talk timing of a character in a stage group (no wildcard rows).
struct ChatLongEntity {
    int32_t chatLongId = -1;
    int32_t charaId = 0;
    int32_t stageGroup = 0;
    int64_t loveChanceGetPt = 0;  // care points per tap in the love-chance game
    long waitToRead_sec = 0;      // delay of the read mark on the player's answers
    long waitToIgnoreMsg_min = 0; // minutes of silence before an ignore message
    long disableChatTime_sec = 0; // least pause between two long talks
    long maxWaitChatTime_sec = 0; // upper bound of the random extra pause
};
