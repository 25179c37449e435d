/*
 * Carries one tutorial line as plain values, with id at -1 until a row is copied in.
 */
#pragma once

#include <cstdint>

#include <string>

// One line of "tutorialTalk".
struct TutorialTalkEntity {
    int32_t id = -1;
    int32_t routeGId = 0;
    std::string routeId;
    std::string word;
    int32_t gender = 0;
    int32_t talkNameId = 0;
    std::string voicePath;
};
