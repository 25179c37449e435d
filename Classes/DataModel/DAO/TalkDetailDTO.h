#pragma once

#include <cstdint>

#include <string>

// One line of a talk script, from any of the four line tables.
struct TalkDetailDTO {
    // The screen the line plays on; not a column, the caller passes it.
    enum kTalkScene {
        kTalkSceneQuiz = 0,  // quiz, love-chance and reward-movie talks
        kTalkSceneStory = 1, // stage story
        kTalkSceneAlbum = 2, // story replayed from the album
    };

    int32_t talkDetailId = -1;
    int32_t routeIdNo = 0; // the leading digits of routeId, 0 when there are none
    std::string routeId;   // the line's place in the script: "R", "R.1", "R.A", ...
    std::string word;
    int32_t gender = 0;
    int32_t talkNameId = 0; // the speaker, a key of "talkName"
    std::string face;
    int32_t result = 0;
    std::string flagType;
    std::string choiceType;
    std::string answer;
    std::string choice_a;
    std::string choice_b;
    int32_t spareValue = 0;
    int32_t effect = 0;
    std::string image_talkBG;
    std::string image_still;
    std::string image_real;
    std::string charaDisplayType;
    float charaScaleRate = 0;
    std::string voicePath;
    kTalkScene talkScene = kTalkSceneQuiz;
    bool isSelect_a = false; // set by the story layer from the player's saved choices
    bool isSelect_b = false;
};
