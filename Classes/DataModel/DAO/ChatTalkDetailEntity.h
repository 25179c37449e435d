#pragma once

#include <cstdint>

#include <string>

// One line of a chat talk.
struct ChatTalkDetailEntity {
    int32_t chatTalkDetailId = -1;
    int32_t routeGId = 0;
    int32_t routeId = 0;
    int32_t charaId = 0;
    std::string word;
    int32_t hisStampId = 0; // the character's stamp, 0 for none
    std::string myStampIds; // three stamp ids the player may answer with, "a,b,c"
    long wait = 0;          // seconds until the next line
    int32_t result_a = 0;   // 1 bad, 2 good, 3 great
    int32_t result_b = 0;
    int32_t result_c = 0;
    std::string choice_a;
    std::string choice_b;
    std::string choice_c;
};
