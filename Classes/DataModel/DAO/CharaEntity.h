/*
 * Plain data that CharaDAO fills column by column and CharaDTO extends with the texts; pictures
 * and voices are held as strings, not as loaded media.
 */
#pragma once

#include <cstdint>
#include <string>

// One row of "chara": a character's pictures, voices and chat timing.
struct CharaEntity {
    // Starts at 0 here, but the CharaDTO constructor sets it to -1, which marks a record that no
    // row has filled.
    int32_t charaId = 0;
    int32_t charaType = 0;
    std::string image_sd;
    std::string image_sd_ED;
    std::string image_real;
    std::string image_real_ED;
    std::string image_talkBG;
    int32_t albumOrder = 0;
    std::string image_album_btn;
    std::string image_album_story_btn;
    std::string fever_voice_path;
    std::string image_feverTitle;
    std::string lovechance_voice_path;
    std::string image_chat_thumbnail;
    std::string image_chat_friend;
    std::string image_friends_pic;
    std::string image_name;
    std::string image_name_base;
    std::string image_zoom;
    std::string image_words;
    int32_t chat_S_firstRouteGId = 0;
    int32_t chat_S_firstWait_sec = 0;
    int32_t chat_S_interval_sec = 0;
};
