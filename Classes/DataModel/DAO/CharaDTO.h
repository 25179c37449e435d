#pragma once

#include "DataModel/DAO/CharaEntity.h"

#include <string>

// A character with its texts from "word_chara" (feverEnd is read by the word layer, not carried here).
struct CharaDTO : CharaEntity {
    CharaDTO() { charaId = -1; }

    std::string name;
    std::string chatName;
    std::string friend_name_sub;
    std::string schoolYear;
    std::string birthday;
    std::string constellation;
    std::string bloodType;
    std::string height;
    std::string memo1;
    std::string memo2;
    std::string memo3;
    std::string friend_phrase;
    std::string friend_like_msg;
    std::string friend_like_cancel_msg;
    std::string friend_like_run_msg;
};
