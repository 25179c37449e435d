#pragma once

#include <string>

// One row of a character word table (tap, stroke, care or chat-ignore words).
struct WordCharaWordEntity {
    int id = 0;
    int charaId = 0;
    int stageGroup = 0;
    std::string word;
};
